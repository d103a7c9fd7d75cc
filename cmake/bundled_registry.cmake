# The registry of the bundled control servers, written in the build tree beside ctlhost and
# the runtime library (where rt::bundledRegistryPath() finds it), so that a freshly built
# ctlhost runs them without a registration step; installed, it is share/ctlhost/registry.json.
# ctlhost itself does the registering, through each server's own DllRegisterServer.

set(bundled_servers varnolt sorvent)

set(bundled_registry ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/registry.json)
set(register_commands COMMAND ${CMAKE_COMMAND} -E rm -f ${bundled_registry})
foreach(server ${bundled_servers})
    list(APPEND register_commands
        COMMAND $<TARGET_FILE:ctlhost> --registry ${bundled_registry} register $<TARGET_FILE:${server}>)
endforeach()
add_custom_command(OUTPUT ${bundled_registry}
    ${register_commands}
    DEPENDS ctlhost ${bundled_servers}
    COMMENT "Registering the bundled control servers in ${bundled_registry}"
    VERBATIM)
add_custom_target(bundled_registry ALL DEPENDS ${bundled_registry})

# Installed (cmake/layout.cmake): ctlhost in bin/, the servers in <libdir>/ctlhost/, and the
# registry in share/ctlhost/, recording the installed servers' paths. The build tree's
# ctlhost registers them where they were installed; under DESTDIR (a staging folder, as the
# Debian packages are built) the staging folder is then taken out of the recorded paths.
set(library_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS ctlhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ctlhost)
install(TARGETS ${bundled_servers}
    LIBRARY DESTINATION ${CTL_INSTALL_SERVERDIR} COMPONENT controls PERMISSIONS ${library_permissions})
# Search paths that serve the build tree and this layout alike: ctlhost finds the runtime in
# <libdir> once installed and beside itself in bin/ of the build tree; the servers find it in
# the folder above theirs, or beside themselves (the libraries need none: add_public_library).
set_runpath(TARGETS ctlhost PATHS "$ORIGIN/${CTL_BIN_TO_LIBDIR}" "$ORIGIN")
set_runpath(TARGETS ${bundled_servers} PATHS "$ORIGIN/${CTL_SERVERDIR_TO_LIBDIR}" "$ORIGIN")
set(install_servers "")
foreach(server ${bundled_servers})
    list(APPEND install_servers "${CTL_INSTALL_SERVERDIR}/$<TARGET_FILE_NAME:${server}>")
endforeach()
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(registry \"\${root}/${CTL_INSTALL_DATADIR}/registry.json\")
    file(REMOVE \"\${registry}\")
    foreach(server ${install_servers})
        execute_process(COMMAND \"$<TARGET_FILE:ctlhost>\" --registry \"\${registry}\"
                                register \"\${root}/\${server}\"
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR \"registering \${server} in \${registry} failed\")
        endif()
    endforeach()
    if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\" AND EXISTS \"\${registry}\")
        file(READ \"\${registry}\" text)
        string(REPLACE \"\\\"\$ENV{DESTDIR}/\" \"\\\"/\" text \"\${text}\")
        file(WRITE \"\${registry}\" \"\${text}\")
    endif()
    file(REMOVE \"\${registry}.lock\")
    message(STATUS \"Registered the bundled control servers in \${registry}\")
" COMPONENT controls)

# The registry of the bundled control servers, written beside ctlhost so that a freshly
# built (or installed) ctlhost runs them without a registration step. ctlhost itself does
# the registering, through each server's own DllRegisterServer.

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

# Installed layout: ctlhost in bin/, the runtime and the servers in lib/controls/ (the
# install RPATH), and a registry beside the installed ctlhost that records the installed
# servers' paths. Under DESTDIR the servers are registered where they were staged and the
# staging prefix is then taken out of the recorded paths.
include(GNUInstallDirs)
install(TARGETS ctlhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ctlrt ${bundled_servers} LIBRARY DESTINATION lib/controls)
# Search paths that serve the build tree and this layout alike: ctlhost finds the runtime
# in lib/controls once installed and beside itself in bin/ of the build tree; the servers
# find it beside themselves in both; the runtime needs none.
set_runpath(TARGETS ctlhost PATHS "$ORIGIN/../lib/controls" "$ORIGIN")
set_runpath(TARGETS ${bundled_servers} PATHS "$ORIGIN")
set_runpath(TARGETS ctlrt)
set(install_servers "")
foreach(server ${bundled_servers})
    list(APPEND install_servers "lib/controls/$<TARGET_FILE_NAME:${server}>")
endforeach()
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(registry \"\${root}/${CMAKE_INSTALL_BINDIR}/registry.json\")
    file(REMOVE \"\${registry}\")
    foreach(server ${install_servers})
        execute_process(COMMAND \"\${root}/${CMAKE_INSTALL_BINDIR}/ctlhost\" --registry \"\${registry}\"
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
")

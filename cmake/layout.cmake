# The installed layout (GNUInstallDirs; on Debian with the prefix /usr the library folder is
# lib/<multiarch>):
#
#   bin/ctlhost
#   <libdir>/libctlrt.so.1, libctlqt.so.1   the runtime and the Qt container
#   <libdir>/ctlhost/                       the control servers the bundled registry records
#   share/ctlhost/registry.json             the bundled registry
#   include/ctlhost/                        the public headers, in their source folders
#   <libdir>/cmake/CtlHost/, <libdir>/pkgconfig/
#   share/man/man1/ctlhost.1.gz
#
# The build tree keeps ctlhost, the libraries and the registry together in bin/.
include(GNUInstallDirs)

set(CTL_INSTALL_SERVERDIR ${CMAKE_INSTALL_LIBDIR}/ctlhost)
set(CTL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/ctlhost)
set(CTL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/ctlhost)
set(CTL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/CtlHost)
set(CTL_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Where one installed folder is seen from another; binaries carry these, never the prefix,
# so that an installed tree works wherever it is put.
function(ctl_relative_path variable from to)
    file(RELATIVE_PATH path /${from} /${to})
    string(REGEX REPLACE "/$" "" path "${path}")
    set(${variable} ${path} PARENT_SCOPE)
endfunction()
ctl_relative_path(CTL_BIN_TO_LIBDIR ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR})
ctl_relative_path(CTL_SERVERDIR_TO_LIBDIR ${CTL_INSTALL_SERVERDIR} ${CMAKE_INSTALL_LIBDIR})
ctl_relative_path(CTL_REGISTRY_FROM_LIBDIR ${CMAKE_INSTALL_LIBDIR} ${CTL_INSTALL_DATADIR}/registry.json)

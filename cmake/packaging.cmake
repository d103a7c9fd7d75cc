# Debian packages through CPack, one per install component (scripts/deb.sh builds them):
#
#   libctlhost1     runtime  libctlrt.so.1, libctlqt.so.1, the two control servers and the
#                            bundled registry
#   libctlhost-dev  dev      the headers, the CMake package, the pkg-config files and the
#                            unversioned .so links
#   ctlhost         ctlhost  the ctlhost command and its manual page
#
# Dependencies on other packages come from dpkg-shlibdeps; the packages depend on each other
# at exactly this version. Binaries are stripped. A package build is configured with the
# prefix /usr (scripts/deb.sh), so the registry records the servers' final paths.
set(ctl_components runtime dev ctlhost)
set(ctl_package_names libctlhost1 libctlhost-dev ctlhost)
set(ctl_maintainer "Varnolt and Sorvent developers <controls@example.org>")

# Each package's copyright and changelog, where Debian looks for them. Only the package
# build installs them (EXCLUDE_FROM_ALL: a plain cmake --install leaves them out).
foreach(component package IN ZIP_LISTS ctl_components ctl_package_names)
    set(doc ${PROJECT_BINARY_DIR}/packaging/${package})
    configure_file(cmake/packaging/changelog.in ${doc}/changelog @ONLY)
    execute_process(COMMAND gzip -9 -n -f ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
    install(FILES cmake/packaging/copyright ${doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
        COMPONENT ${component}
        EXCLUDE_FROM_ALL)
    string(TOUPPER ${component} upper)
    set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ctlhost)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ctl_maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ctl_maintainer}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev ctlhost)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where dpkg-shlibdeps finds libctlrt.so.1 for the binaries that need it: the build's copy.
# It yields no dependency (the packages name each other themselves), only the others'.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Install under DESTDIR with the real prefix, as the registry's install step expects.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(exactly "(= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The Qt container shows the controls' classic font names in these faces (font_map.cpp).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-liberation")
# The runtime's shared libraries are in the system's library folder: ldconfig runs after
# the package is installed or removed.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/packaging/triggers)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "graphical controls for Qt applications: runtime
Two graphical controls, an analog clock (Delvaro.Clock) and a compass gauge
(Sorvent.Bussola), with the control runtime that registers, loads and creates
them (libctlrt) and the Qt 6 Widgets container that shows them in an
application's windows (libctlqt).")
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libctlhost1 ${exactly}, qt6-base-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION "graphical controls for Qt applications: development files
The headers, the CMake package (find_package(CtlHost)) and the pkg-config
files (ctlrt, ctlqt) for building Qt applications that embed the clock and
compass controls of libctlhost1, and the Qt Designer plugin that offers them
in Designer's widget box.")
set(CPACK_DEBIAN_CTLHOST_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_CTLHOST_PACKAGE_DEPENDS "libctlhost1 ${exactly}")
set(CPACK_COMPONENT_CTLHOST_DESCRIPTION "control container for the clock and compass controls
ctlhost shows forms of controls in a window, lets them be moved, resized and
saved in a form designer, renders forms and controls to PNG and SVG without a
display, drives controls from scripts and registers control servers.")

include(CPack)

# What the packages hold, for a package build that builds nothing else (scripts/deb.sh).
add_custom_target(packaged)
add_dependencies(packaged ctlrt ctlqt ctlhost ctl_designer_plugin ${bundled_servers} bundled_registry man_page)

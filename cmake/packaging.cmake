# Debian packages through CPack, one per install component (scripts/deb.sh builds them):
#
#   libctlrt1         ctlrt     libctlrt.so.1, the control runtime
#   libctlqt1         ctlqt     libctlqt.so.1, the Qt 6 Widgets container
#   ctlhost-controls  controls  the two control servers (<libdir>/ctlhost/) and the bundled
#                               registry that records them (share/ctlhost/registry.json)
#   libctlhost-dev    dev       the headers, the CMake package, the pkg-config files, the
#                               unversioned .so links, the Qt Designer plugin and the QML module
#   ctlhost           ctlhost   the ctlhost command and its manual page
#
# One runtime package per SONAME, named after it, holding nothing whose name stays the same
# when the SONAME changes: so a later libctlrt2 installs beside libctlrt1. The servers and
# the registry keep their names across SONAMEs, so they are a package of their own; they go
# together because the registry records the servers' installed paths. docs/packaging.md
# says more, and what lintian reports.
#
# Release 1.0 shipped all the runtime files in one package, libctlhost1; the packages that
# now hold its files replace it (Breaks and Replaces).
#
# A library package declares, in its shlibs file, that what links its SONAME needs it at
# this version or later (each release may add names; none removes one under one SONAME).
# The packages depend on each other at exactly this version: libctlrt exports its whole
# namespace, so its siblings may use names that are not a stable interface. Other
# dependencies come from dpkg-shlibdeps. Binaries are stripped. A package build is
# configured with the prefix /usr (scripts/deb.sh), so the registry records the servers'
# final paths.
set(ctl_split_version 1.1.0)  # the first release of the split packages
set(ctl_maintainer "Varnolt and Sorvent maintainers <maintainers@varnolt-sorvent.invalid>")
set(ctl_components ctlrt ctlqt controls dev ctlhost)
set(ctl_package_names
    libctlrt${PROJECT_VERSION_MAJOR} libctlqt${PROJECT_VERSION_MAJOR} ctlhost-controls
    libctlhost-dev ctlhost)

# The copyright file of every package, in Debian's machine-readable format, made from the
# LICENSE file: its copyright line, then its text as the license paragraph.
file(STRINGS LICENSE license_lines)
list(FILTER license_lines INCLUDE REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" ctl_copyright "${license_lines}")
file(READ LICENSE license)
string(REGEX REPLACE "^.*\nCopyright \\(c\\) [^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " ctl_license_text " ${license}")
set(doc ${PROJECT_BINARY_DIR}/packaging)
configure_file(cmake/packaging/copyright.in ${doc}/copyright @ONLY)
configure_file(cmake/packaging/changelog.in ${doc}/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -f ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)

# Each package's copyright and changelog, where Debian looks for them. Only the package
# build installs them (EXCLUDE_FROM_ALL); a plain cmake --install puts LICENSE in the doc
# folder instead, in a component of its own that no package holds.
foreach(component package IN ZIP_LISTS ctl_components ctl_package_names)
    install(FILES ${doc}/copyright ${doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
        COMPONENT ${component}
        EXCLUDE_FROM_ALL)
    string(TOUPPER ${component} upper)
    set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endforeach()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ctlhost COMPONENT license)
# What lintian reports and docs/packaging.md justifies (the file says why).
install(FILES cmake/packaging/libctlhost-dev.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME libctlhost-dev
    COMPONENT dev EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ctlhost)
set(CPACK_DEBIAN_PACKAGE_SOURCE ctlhost)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ctl_maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ctl_maintainer}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${ctl_components})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where dpkg-shlibdeps finds libctlrt.so.1 and libctlqt.so.1 for the binaries that need
# them: the build's copies. They yield no dependency (the packages name each other
# themselves), only the others'.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Install under DESTDIR with the real prefix, as the registry's install step expects.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(exactly "(= ${PROJECT_VERSION})")
set(replaces_1_0 "libctlhost1 (<< ${ctl_split_version}~)")
# ldconfig runs after a library package is installed or removed.
set(ldconfig_trigger ${PROJECT_SOURCE_DIR}/cmake/packaging/triggers)

set(CPACK_DEBIAN_CTLRT_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CTLRT_PACKAGE_CONTROL_EXTRA ${ldconfig_trigger})
set(CPACK_DEBIAN_CTLRT_PACKAGE_RECOMMENDS "ctlhost-controls")
set(CPACK_DEBIAN_CTLRT_PACKAGE_BREAKS "${replaces_1_0}")
set(CPACK_DEBIAN_CTLRT_PACKAGE_REPLACES "${replaces_1_0}")
set(CPACK_COMPONENT_CTLRT_DESCRIPTION "runtime of the Varnolt and Sorvent graphical controls
libctlrt registers control servers in a registry, loads them, creates
controls through their class factories, and calls their properties, methods
and events by name or by id from each class's type description.
.
The two bundled controls, a clock and a compass, are in ctlhost-controls.")

set(CPACK_DEBIAN_CTLQT_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CTLQT_PACKAGE_CONTROL_EXTRA ${ldconfig_trigger})
# The Qt container shows the controls' classic font names in these faces (font_faces.cpp).
set(CPACK_DEBIAN_CTLQT_PACKAGE_DEPENDS "libctlrt${PROJECT_VERSION_MAJOR} ${exactly}, fonts-liberation")
set(CPACK_DEBIAN_CTLQT_PACKAGE_BREAKS "${replaces_1_0}")
set(CPACK_DEBIAN_CTLQT_PACKAGE_REPLACES "${replaces_1_0}")
set(CPACK_COMPONENT_CTLQT_DESCRIPTION "Qt 6 Widgets container for the Varnolt and Sorvent controls
libctlqt shows graphical controls in the windows of a Qt 6 Widgets
application: a widget for one control, a widget for a form of them, and the
form documents they load and save.")

set(CPACK_DEBIAN_CONTROLS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CONTROLS_PACKAGE_DEPENDS "libctlrt${PROJECT_VERSION_MAJOR} ${exactly}")
set(CPACK_DEBIAN_CONTROLS_PACKAGE_BREAKS "${replaces_1_0}")
set(CPACK_DEBIAN_CONTROLS_PACKAGE_REPLACES "${replaces_1_0}")
set(CPACK_COMPONENT_CONTROLS_DESCRIPTION "clock and compass graphical controls
Two graphical controls for the control runtime libctlrt: an analog clock
with a time-zone menu (Delvaro.Clock, libvarnolt.so) and a compass gauge
(Sorvent.Bussola, libsorvent.so), with the registry in which the runtime
finds them without a registration step.")

set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# ctlhost_wrap_control() runs the installed ctlhost, which the CMake package imports; the API
# reference loads the system's jQuery (docs/CMakeLists.txt).
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libctlrt${PROJECT_VERSION_MAJOR} ${exactly}, libctlqt${PROJECT_VERSION_MAJOR} ${exactly}, ctlhost ${exactly}, qt6-base-dev, libjs-jquery")
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "ctlhost-controls")
set(CPACK_COMPONENT_DEV_DESCRIPTION "Varnolt and Sorvent controls: development files
The headers, the CMake package (find_package(CtlHost)) and the pkg-config
files (ctlrt, ctlqt) for building Qt applications that embed the clock and
compass controls with libctlrt and libctlqt: their typed Qt classes
ctlhost::Clock and ctlhost::Compass, the CMake function
ctlhost_wrap_control() that generates such a class for any registered
control, the API reference in HTML, and the Qt Designer plugin that offers
the controls in Designer's widget box.")

set(CPACK_DEBIAN_CTLHOST_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_CTLHOST_PACKAGE_DEPENDS "libctlrt${PROJECT_VERSION_MAJOR} ${exactly}, ctlhost-controls ${exactly}")
set(CPACK_COMPONENT_CTLHOST_DESCRIPTION "control container for the clock and compass controls
ctlhost shows forms of controls in a window, lets them be moved, resized and
saved in a form designer, renders forms and controls to PNG and SVG without a
display, drives controls from scripts and registers control servers.")

include(CPack)

# What the packages hold, for a package build that builds nothing else (scripts/deb.sh).
add_custom_target(packaged)
add_dependencies(packaged ctlrt ctlqt ctlhost ctl_designer_plugin ${bundled_servers} bundled_registry man_page)
foreach(optional api_reference ctlhost_qml)
    if(TARGET ${optional})
        add_dependencies(packaged ${optional})
    endif()
endforeach()

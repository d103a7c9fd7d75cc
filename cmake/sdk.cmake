# What an application builds against, all in the dev component: the public headers, the
# CMake package CtlHost (imported targets CtlHost::Runtime and CtlHost::Qt) and the
# pkg-config files ctlrt.pc and ctlqt.pc. docs/embedding.md shows them in use.
include(CMakePackageConfigHelpers)
find_package(Qt6 REQUIRED COMPONENTS Widgets)  # its version goes into the package files

# The public headers: the embedding widgets, the loader and the registry lookup, and what
# they include. They keep their source folders under include/ctlhost/, so that they include
# each other as they do here; tests/build compiles each installed one on its own.
set(ctl_public_headers
    container/display/display_list.h
    container/document/form_document.h
    container/document/time_reference.h
    container/qt/services/time_services.h
    container/qt/widgets/control_widget.h
    container/qt/widgets/default_loader.h
    container/qt/widgets/form_widget.h
    host/constituents.h
    host/convert.h
    host/design.h
    host/export.h
    host/objects.h
    host/site.h
    host/status.h
    host/surface.h
    host/types.h
    host/variant.h
    runtime/context.h
    runtime/description.h
    runtime/guid.h
    runtime/interfaces.h
    runtime/loader.h
    runtime/registry.h
    runtime/registry_search.h
    runtime/server.h)
foreach(header ${ctl_public_headers})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CTL_INSTALL_INCLUDEDIR}/${folder} COMPONENT dev)
endforeach()

# The CMake package. Every path in it is relative to the file's own folder.
install(EXPORT CtlHostTargets
    NAMESPACE CtlHost::
    DESTINATION ${CTL_INSTALL_CMAKEDIR}
    COMPONENT dev)
configure_package_config_file(cmake/sdk/CtlHostConfig.cmake.in
    ${PROJECT_BINARY_DIR}/sdk/CtlHostConfig.cmake
    INSTALL_DESTINATION ${CTL_INSTALL_CMAKEDIR}
    NO_SET_AND_CHECK_MACRO)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/sdk/CtlHostConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
        ${PROJECT_BINARY_DIR}/sdk/CtlHostConfig.cmake
        ${PROJECT_BINARY_DIR}/sdk/CtlHostConfigVersion.cmake
        cmake/sdk/CtlHostWrap.cmake
    DESTINATION ${CTL_INSTALL_CMAKEDIR}
    COMPONENT dev)

# pkg-config files that find the prefix from their own folder.
ctl_relative_path(CTL_PKGCONFIGDIR_TO_PREFIX ${CTL_INSTALL_PKGCONFIGDIR} "")
foreach(pc ctlrt ctlqt)
    configure_file(cmake/sdk/${pc}.pc.in ${PROJECT_BINARY_DIR}/sdk/${pc}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/sdk/${pc}.pc DESTINATION ${CTL_INSTALL_PKGCONFIGDIR} COMPONENT dev)
endforeach()

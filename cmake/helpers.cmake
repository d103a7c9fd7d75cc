# Small declarative helpers: one call per target.

find_package(GTest REQUIRED)

# add_unit_test(NAME SOURCES a.cpp ... LIBS lib ...)
function(add_unit_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    # LANGUAGE=C: the tests read English texts, whatever the tester's locale.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "LANGUAGE=C")
endfunction()

# add_control_server(NAME SOURCES a.cpp ... LIBS lib ...)
# A shared library that exports exactly the four server entry points.
function(add_control_server name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ctlrt ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/server-exports.map)
    target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/server-exports.map)
    # Under CTL_FUZZ the sanitizer and coverage runtimes live in the executable that loads
    # the server, so the server cannot be linked with every symbol defined.
    if(NOT CTL_FUZZ)
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# add_subdirectories(dir ... [STANDALONE dir ...])
# Adds the listed subfolders in the order given: a folder may use the targets of the folders
# listed before it. A subfolder with a CMakeLists.txt that is not listed stops the
# configuration, so that a new folder of tests is never silently left out. STANDALONE names
# folders that are projects of their own (built by a test against the installed package),
# which are not added.
function(add_subdirectories)
    cmake_parse_arguments(ARG "" "" "STANDALONE" ${ARGN})
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(entry ${entries})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt AND NOT entry IN_LIST ARG_UNPARSED_ARGUMENTS
           AND NOT entry IN_LIST ARG_STANDALONE)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${entry} has a CMakeLists.txt but is "
                                "not listed in add_subdirectories() of ${CMAKE_CURRENT_LIST_FILE}")
        endif()
    endforeach()
    foreach(subfolder ${ARG_UNPARSED_ARGUMENTS})
        add_subdirectory(${subfolder})
    endforeach()
endfunction()

# add_public_library(TARGET target NAME name EXPORTS file.map [RUNPATH path ...])
# Makes a shared library one of the installed ones: versioned (lib<output>.so.1, the
# project's major version), exporting only the names the version script keeps, with no
# undefined symbol and the given library search path (none by default), known here and to
# the CMake package as CtlHost::<name>, installed to the library folder in an install
# component named after the target, a Debian package of its own (cmake/packaging.cmake;
# the .so link in the dev component).
function(add_public_library)
    cmake_parse_arguments(ARG "" "TARGET;NAME;EXPORTS" "RUNPATH" ${ARGN})
    set(map ${PROJECT_SOURCE_DIR}/${ARG_EXPORTS})
    set_target_properties(${ARG_TARGET} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${ARG_NAME}
        LINK_DEPENDS ${map})
    target_link_options(${ARG_TARGET} PRIVATE -Wl,--version-script=${map})
    # Under CTL_FUZZ the sanitizer runtimes live in the executable (as for control servers).
    if(NOT CTL_FUZZ)
        target_link_options(${ARG_TARGET} PRIVATE -Wl,--no-undefined)
    endif()
    set_runpath(TARGETS ${ARG_TARGET} PATHS ${ARG_RUNPATH})
    add_library(CtlHost::${ARG_NAME} ALIAS ${ARG_TARGET})
    install(TARGETS ${ARG_TARGET} EXPORT CtlHostTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            COMPONENT ${ARG_TARGET}
            NAMELINK_COMPONENT dev
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

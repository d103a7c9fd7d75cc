# The library search path (RUNPATH) of the binaries that are installed.
#
# CMake normally links a binary with the build tree's search path and rewrites it when it
# installs the binary. To make room for the rewrite it pads the build tree's value with ':'
# (always at least one), and the loader reads every empty entry as the current folder: a
# libstdc++.so.6 in the folder a program is started from would be loaded. So a binary that
# is installed is linked once with a search path that serves both the build tree (where
# everything is in bin/) and the installed layout, and installing leaves it as it is.
# tests/build checks every built and installed binary for empty entries.

# set_runpath(TARGETS target ... [PATHS path ...])
# No PATHS: the binaries get no search path at all.
function(set_runpath)
    cmake_parse_arguments(ARG "" "" "TARGETS;PATHS" ${ARGN})
    set_target_properties(${ARG_TARGETS} PROPERTIES
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "${ARG_PATHS}")
endfunction()

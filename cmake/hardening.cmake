# Hardening of every binary the project builds, in its optimised builds (Release,
# RelWithDebInfo, MinSizeRel): the flags Debian builds its packages with (dpkg-buildflags,
# hardening=+all), so that what the project ships is hardened whether it is built by
# scripts/deb.sh or by hand.
#
#   stack protector      -fstack-protector-strong, -fstack-clash-protection
#   fortified libc calls -D_FORTIFY_SOURCE=2 (it needs optimisation, hence not in Debug)
#   format strings       -Werror=format-security
#   control flow         -fcf-protection (x86 only)
#   relocations          -Wl,-z,relro -Wl,-z,now (read-only after start-up, bound at load)
#   executables          position-independent (-fPIE -pie)
#
# Under a sanitizer (CTL_SANITIZE, CTL_TSAN, CTL_FUZZ) FORTIFY is left out: the fortified
# __*_chk calls go past the sanitizers' interceptors, which check the same accesses better.
# The rest stays. tests/build/hardening_test.sh checks every built binary with readelf.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(CTL_HARDENING "Harden the optimised builds (stack protector, FORTIFY, relro, BIND_NOW, PIE)" ON)

set(ctl_hardened_configs Release RelWithDebInfo MinSizeRel)
set(ctl_fortify ON)
if(CTL_SANITIZE OR CTL_TSAN OR CTL_FUZZ)
    set(ctl_fortify OFF)
endif()

# Whether this build is hardened, and with FORTIFY: tests/build registers its check on it.
set(CTL_HARDENED OFF)
if(CTL_HARDENING)
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(multi_config OR CMAKE_BUILD_TYPE IN_LIST ctl_hardened_configs)
        set(CTL_HARDENED ON)
    endif()
endif()
set(CTL_HARDENED_FORTIFY ${ctl_fortify})

if(CTL_HARDENING)
    # Each entry is checked on its own (-Werror=format-security is ignored without -Wformat).
    set(hardening_compile_flags -fstack-protector-strong -fstack-clash-protection
        "-Wformat -Werror=format-security")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
        list(APPEND hardening_compile_flags -fcf-protection)
    endif()
    list(JOIN ctl_hardened_configs "," configs)
    set(optimised "$<CONFIG:${configs}>")
    foreach(flag ${hardening_compile_flags})
        string(MAKE_C_IDENTIFIER "CTL_CXX_HAS${flag}" supported)
        check_cxx_compiler_flag(${flag} ${supported})
        if(${supported})
            separate_arguments(flags UNIX_COMMAND "${flag}")
            foreach(one ${flags})
                add_compile_options("$<${optimised}:${one}>")
            endforeach()
        endif()
    endforeach()
    if(ctl_fortify)
        # -U first: some toolchains define it already, and a second definition warns.
        add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
    endif()
    add_link_options("$<${optimised}:LINKER:-z,relro>" "$<${optimised}:LINKER:-z,now>")

    # Executables are linked as PIE (CMAKE_POSITION_INDEPENDENT_CODE is on for every target);
    # CMake passes -pie only once it knows the toolchain supports it.
    check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
    if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
        message(WARNING "The linker cannot make position-independent executables: ${pie_output}")
    endif()
endif()

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, for std::thread and
# std::mutex). The libraries built for Windows are named by INSPECTION_WINDOWS_PREFIXES (a list
# of install prefixes): CMake searches them and the MinGW root only, never the Linux system, and
# pkg-config reads their .pc files only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile re-reads this file in a fresh project: hand the prefixes on to it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INSPECTION_WINDOWS_PREFIXES)
if(NOT INSPECTION_WINDOWS_PREFIXES AND DEFINED ENV{INSPECTION_WINDOWS_PREFIXES})
    set(INSPECTION_WINDOWS_PREFIXES "$ENV{INSPECTION_WINDOWS_PREFIXES}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${INSPECTION_WINDOWS_PREFIXES})
set(CMAKE_PREFIX_PATH ${INSPECTION_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(pkg_config_dirs "")
foreach(prefix IN LISTS INSPECTION_WINDOWS_PREFIXES)
    list(APPEND pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Debian's wine64 runs the programs built here (test discovery and ctest alike).
find_program(WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE64})
endif()

# The distribution's hardening, as dpkg-buildflags gives it: fortify, the stack protector, relro
# and bind-now; for Windows, the PE linker's own. On by default, so that the tests run the code
# the package ships; optimization and debug information stay the build type's.
option(INSPECTION_HARDENING "Build with the distribution's hardening flags (dpkg-buildflags)" ON)
if(INSPECTION_HARDENING AND WIN32)
    # The PE linker refuses relro and bind-now; its counterparts are address-space randomization
    # (with 64-bit entropy) and data that cannot be run.
    set(pe_hardening "-Wl,--dynamicbase,--nxcompat,--high-entropy-va")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${pe_hardening}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${pe_hardening}")
elseif(INSPECTION_HARDENING)
    find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE distribution_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    string(APPEND CMAKE_CXX_FLAGS " ${distribution_CPPFLAGS} ${distribution_CXXFLAGS}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${distribution_LDFLAGS}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${distribution_LDFLAGS}")
endif()

# The Windows host is cross-built with MinGW-w64 into windows/ of the build
# tree as a project of its own (host/windows), and its checks join ctest: the
# program read back with binutils, and its tests run under Wine.
option(WEXA_BUILD_WINDOWS_HOST "Cross-build the Windows host with MinGW-w64" ON)
set(WEXA_WINDOWS_BUILD_JOBS 2 CACHE STRING "Parallel jobs of the Windows host's build")
if(NOT WEXA_BUILD_WINDOWS_HOST)
    return()
endif()

find_program(WEXA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(WEXA_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
find_program(WEXA_MINGW_WINDRES x86_64-w64-mingw32-windres)
if(NOT WEXA_MINGW_CXX OR NOT WEXA_MINGW_OBJDUMP OR NOT WEXA_MINGW_WINDRES)
    message(FATAL_ERROR "MinGW-w64 is missing: run scripts/setup.sh, "
                        "or configure with -DWEXA_BUILD_WINDOWS_HOST=OFF")
endif()

include(ExternalProject)
set(WEXA_WINDOWS_DIR ${PROJECT_BINARY_DIR}/windows)
set(WEXA_WINDOWS_BIN ${WEXA_WINDOWS_DIR}/bin)
ExternalProject_Add(wexa_desk_windows
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/host/windows
    BINARY_DIR ${WEXA_WINDOWS_DIR}
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
        -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
        -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
        -DWEXA_BUILD_TESTS=${WEXA_BUILD_TESTS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${WEXA_WINDOWS_BUILD_JOBS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${WEXA_WINDOWS_BIN}/wexa_desk.exe ${WEXA_WINDOWS_BIN}/data/app.so)

if(NOT WEXA_BUILD_TESTS)
    return()
endif()

add_test(NAME windows_host_binary
    COMMAND ${CMAKE_COMMAND} -DEXE=${WEXA_WINDOWS_BIN}/wexa_desk.exe
            -DOBJDUMP=${WEXA_MINGW_OBJDUMP} -DWINDRES=${WEXA_MINGW_WINDRES}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_host_binary.cmake)

# One Wine prefix serves the runs, made once by the first of them; the runs
# take turns in it.
find_program(WEXA_WINE wine)
if(NOT WEXA_WINE)
    message(WARNING "Wine is missing (scripts/setup.sh installs it): the Windows host is not run")
    return()
endif()
set(wine_run ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
set(wine_prefix ${WEXA_WINDOWS_DIR}/wineprefix)
add_test(NAME windows_wine_prefix COMMAND ${wine_run} ${wine_prefix})
set_tests_properties(windows_wine_prefix PROPERTIES
    FIXTURES_SETUP windows_wine RESOURCE_LOCK windows_wine TIMEOUT 600)
add_test(NAME windows_host_units
    COMMAND ${wine_run} ${wine_prefix} ${WEXA_WINDOWS_BIN}/wexa_desk_tests.exe
            --gtest_filter=-HostRun.*)
add_test(NAME windows_host_run
    COMMAND ${wine_run} --display ${wine_prefix} ${WEXA_WINDOWS_BIN}/wexa_desk_tests.exe
            --gtest_filter=HostRun.*)
set_tests_properties(windows_host_units windows_host_run PROPERTIES
    FIXTURES_REQUIRED windows_wine RESOURCE_LOCK windows_wine TIMEOUT 600)
# The window's placement is read as soon as the window exists: alone, so
# that a machine busy with the kill runs does not catch Wine half way.
set_tests_properties(windows_host_run PROPERTIES RUN_SERIAL ON)

# Cross compilation for 64-bit Windows with Debian's MinGW-w64 toolchain.
# The posix thread model gives the C++ standard library its threads and
# mutexes; everything of the toolchain's own is linked statically, so the
# programs need no MinGW DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WEXA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WEXA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WEXA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WEXA_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${WEXA_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${WEXA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

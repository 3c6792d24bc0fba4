# Cross-compiling the game for 32-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-i686).
# Used by `make windows`: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(BLOKFALL_MINGW_TRIPLE i686-w64-mingw32)

# The environment's CFLAGS, CXXFLAGS, CPPFLAGS and LDFLAGS are a packager's for
# the host's compiler (Debian's -Wl,-z,relro means nothing to MinGW's linker).
# The cross build takes its own, from its preset or the command line.
foreach(var CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
    unset(ENV{${var}})
endforeach()

# The win32 thread model first: its runtime needs no winpthread DLL beside the .exe.
find_program(CMAKE_C_COMPILER NAMES ${BLOKFALL_MINGW_TRIPLE}-gcc-win32 ${BLOKFALL_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${BLOKFALL_MINGW_TRIPLE}-g++-win32 ${BLOKFALL_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${BLOKFALL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BLOKFALL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The zip's .exe is stripped with the cross binutils' own strip.
find_program(CMAKE_STRIP NAMES ${BLOKFALL_MINGW_TRIPLE}-strip)

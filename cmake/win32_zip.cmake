# The 32-bit Windows build and its zip, as a script, so that `make windows` and
# the test build (for its Wine tests) make them the same way:
#   cmake -DSOURCE_DIR=.. -DBINARY_DIR=.. -DZIP=.. [-DHOST_ASSETS=..] [-DJOBS=n] -P win32_zip.cmake
# The cross build cannot run the art program it builds: HOST_ASSETS is a host
# build's, else the cross build makes its own. The zip holds one folder,
# blokfall/: the stripped .exe, the eight bitmaps, a fresh hiscores.txt,
# README.txt and LICENSE.txt.
foreach(var SOURCE_DIR BINARY_DIR ZIP)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "win32_zip.cmake: -D${var}=... is missing")
    endif()
endforeach()
if(NOT JOBS)
    cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/readme_txt.cmake)

# Run from inside a make, the build below would look for a job server it is
# not given.
unset(ENV{MAKEFLAGS})
unset(ENV{MFLAGS})
# Nor does it take the host's flags (its toolchain file says so too, for a
# cross build configured by hand).
foreach(var CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
    unset(ENV{${var}})
endforeach()

# The cross build is the preset build-win32's, in BINARY_DIR.
set(host_assets)
if(HOST_ASSETS)
    set(host_assets -DBLOKFALL_HOST_ASSETS=${HOST_ASSETS})
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --no-warn-unused-cli --preset build-win32 -B ${BINARY_DIR} ${host_assets}
    WORKING_DIRECTORY ${SOURCE_DIR}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${JOBS} --target blokfall
    COMMAND_ERROR_IS_FATAL ANY)
# The art program the cross build drew its icon with, and its strip.
load_cache(${BINARY_DIR} READ_WITH_PREFIX cross_ BLOKFALL_ASSETS_PROGRAM CMAKE_STRIP)
foreach(var BLOKFALL_ASSETS_PROGRAM CMAKE_STRIP)
    if(NOT cross_${var})
        message(FATAL_ERROR "win32_zip.cmake: the cross build in ${BINARY_DIR} has no ${var}")
    endif()
endforeach()

set(stage ${BINARY_DIR}/stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/blokfall)
# Stripped: a player has no use for the symbols, and they are half the file.
execute_process(
    COMMAND ${cross_CMAKE_STRIP} --strip-all -o ${stage}/blokfall/blokfall.exe ${BINARY_DIR}/blokfall.exe
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${cross_BLOKFALL_ASSETS_PROGRAM} ${stage}/blokfall COMMAND_ERROR_IS_FATAL ANY)
blokfall_readme_txt(${SOURCE_DIR}/README.md ${stage}/blokfall/README.txt)
file(READ ${SOURCE_DIR}/LICENSE licence)
string(REPLACE "\r\n" "\n" licence "${licence}")
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${stage}/blokfall/LICENSE.txt "${licence}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf blokfall-win32.zip --format=zip blokfall
    WORKING_DIRECTORY ${stage}
    COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(zip_dir ${ZIP} DIRECTORY)
file(MAKE_DIRECTORY ${zip_dir})
file(RENAME ${stage}/blokfall-win32.zip ${ZIP})
message(STATUS "The Windows build: ${ZIP}")

# The 32-bit Windows build and its zip, as a script, so that `make windows` and
# the test build (for its Wine tests) make them the same way:
#   cmake -DSOURCE_DIR=.. -DHOST_ASSETS=.. -DBINARY_DIR=.. -DZIP=.. [-DJOBS=n] -P win32_zip.cmake
# HOST_ASSETS is the host build's art program: the cross build cannot run its own
# (only the Windows resources use it, hence no warning when it goes unused).
# The zip holds one folder, blokfall/: the .exe, the eight bitmaps and a fresh
# hiscores.txt.
foreach(var SOURCE_DIR HOST_ASSETS BINARY_DIR ZIP)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "win32_zip.cmake: -D${var}=... is missing")
    endif()
endforeach()
if(NOT JOBS)
    cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()

# Run from inside a make, the build below would look for a job server it is
# not given.
unset(ENV{MAKEFLAGS})
unset(ENV{MFLAGS})

# The cross build is the preset build-win32's, in BINARY_DIR.
execute_process(
    COMMAND ${CMAKE_COMMAND} --no-warn-unused-cli --preset build-win32 -B ${BINARY_DIR}
        -DBLOKFALL_HOST_ASSETS=${HOST_ASSETS}
    WORKING_DIRECTORY ${SOURCE_DIR}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${JOBS} --target blokfall
    COMMAND_ERROR_IS_FATAL ANY)

set(stage ${BINARY_DIR}/stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/blokfall)
file(COPY ${BINARY_DIR}/blokfall.exe DESTINATION ${stage}/blokfall)
execute_process(COMMAND ${HOST_ASSETS} ${stage}/blokfall COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf blokfall-win32.zip --format=zip blokfall
    WORKING_DIRECTORY ${stage}
    COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(zip_dir ${ZIP} DIRECTORY)
file(MAKE_DIRECTORY ${zip_dir})
file(RENAME ${stage}/blokfall-win32.zip ${ZIP})
message(STATUS "The Windows build: ${ZIP}")

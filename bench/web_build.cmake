# The browser build the browser rows load (bench/web_bench.py): the `web`
# preset's tree, build-web, configured and built as `make web` does, unless
# BENCH_PARTS leaves the browser out.
#   cmake -DSOURCE_DIR=.. -P web_build.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "web_build.cmake: -DSOURCE_DIR=... is missing")
endif()
string(REPLACE "," ";" parts "$ENV{BENCH_PARTS}")
if(parts AND NOT "web" IN_LIST parts)
    return()
endif()
# Run from the bench tree's make: the browser tree's make has no part in its
# job server, nor in the flags meant for the host's compiler.
foreach(var MAKEFLAGS MFLAGS CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
    unset(ENV{${var}})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --preset web
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset web-dist
    WORKING_DIRECTORY ${SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)

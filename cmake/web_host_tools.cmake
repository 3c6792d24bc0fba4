# The host's programs the browser build runs while it builds (the art program,
# the glyph table's), from a host build tree, configured for a player if it
# never was:
#   cmake -DSOURCE_DIR=.. -DHOST_BUILD=.. -DTARGETS=assets/a;b -P web_host_tools.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR HOST_BUILD TARGETS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "web_host_tools.cmake: -D${var}=... is missing")
    endif()
endforeach()
# Run from inside the browser build's make, the host's would look for a job
# server it is not given; nor does it take flags meant for the browser's.
unset(ENV{MAKEFLAGS})
unset(ENV{MFLAGS})
foreach(var CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
    unset(ENV{${var}})
endforeach()
if(NOT EXISTS ${HOST_BUILD}/CMakeCache.txt)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --preset play -B ${HOST_BUILD}
        WORKING_DIRECTORY ${SOURCE_DIR}
        COMMAND_ERROR_IS_FATAL ANY)
else()
    # A tree configured before these programs were added knows no rule for them:
    # building a target by name does not first bring its build files up to date.
    execute_process(
        COMMAND ${CMAKE_COMMAND} ${HOST_BUILD}
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
endif()
# TARGETS are the programs' paths in the host tree; a target is named after its file.
set(names)
foreach(program ${TARGETS})
    get_filename_component(name ${program} NAME)
    list(APPEND names ${name})
endforeach()
# The start screen for the browser's test comes from the host's test seam.
if("blokfall_web_start_page" IN_LIST names)
    load_cache(${HOST_BUILD} READ_WITH_PREFIX host_ BUILD_TESTING)
    if(NOT host_BUILD_TESTING)
        message(FATAL_ERROR "web_host_tools.cmake: the browser's tests need the host build "
            "${HOST_BUILD} with its tests: cmake --preset build (make test configures it so)")
    endif()
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${HOST_BUILD} --target ${names}
    COMMAND_ERROR_IS_FATAL ANY)

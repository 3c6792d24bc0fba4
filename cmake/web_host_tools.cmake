# The host's programs the browser build runs while it builds (the art program,
# the glyph table's), from a host build tree, configured for a player if it
# never was:
#   cmake -DSOURCE_DIR=.. -DHOST_BUILD=.. -DTARGETS=a;b -P web_host_tools.cmake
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
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${HOST_BUILD} --target ${TARGETS}
    COMMAND_ERROR_IS_FATAL ANY)

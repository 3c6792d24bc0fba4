# A test suite whose tool is not installed is left out, and the configure says
# which and why in one line; a distribution's build has the game's tests
# without Wine or an X server. The presets of `make test` turn that into an
# error, so that CI never loses a suite quietly.
option(BLOKFALL_REQUIRE_ALL_SUITES
    "Fail the configure when a test suite's tool is missing, instead of leaving the suite out" OFF)

# blokfall_suite_tools(<suite> <result-var> <what>:<cache-var>:<name>[,<name>...] ...)
# Looks each tool up by its names; <result-var> is true when all were found.
# Otherwise the suite is reported as left out (or the configure fails).
function(blokfall_suite_tools suite result)
    set(missing)
    foreach(tool IN LISTS ARGN)
        string(REPLACE ":" ";" parts "${tool}")
        list(GET parts 0 what)
        list(GET parts 1 var)
        list(GET parts 2 names)
        string(REPLACE "," ";" names "${names}")
        find_program(${var} NAMES ${names})
        if(NOT ${var})
            list(APPEND missing "${what}")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing ", " missing)
        blokfall_suite_left_out("${suite}" "${missing} not found")
        set(${result} FALSE PARENT_SCOPE)
    else()
        set(${result} TRUE PARENT_SCOPE)
    endif()
endfunction()

# blokfall_suite_left_out(<suite> <why>): the one line, or the error.
function(blokfall_suite_left_out suite why)
    if(BLOKFALL_REQUIRE_ALL_SUITES)
        message(FATAL_ERROR "The ${suite} tests need what is missing: ${why} "
            "(BLOKFALL_REQUIRE_ALL_SUITES is on; scripts/install-deps test installs it all)")
    endif()
    message(STATUS "Leaving out the ${suite} tests: ${why}")
endfunction()

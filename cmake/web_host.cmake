# The host's part of the browser build, which the browser's tree builds in its
# host tree (cmake/web.cmake): the glyph table's program over the desktop's
# font and, for the browser's tests, the start screen and a seeded game as the
# Linux build shows them, none part of the host's own default build; and the
# test of the page's key table.
add_executable(blokfall_make_glyphs EXCLUDE_FROM_ALL platform/browser/make_glyphs.cpp)
target_link_libraries(blokfall_make_glyphs PRIVATE blokfall_platform)
if(BUILD_TESTING AND NOT BLOKFALL_FUZZ)
    add_executable(blokfall_web_start_page EXCLUDE_FROM_ALL tests/web/start_page.cpp)
    target_link_libraries(blokfall_web_start_page PRIVATE blokfall_core blokfall_platform_seam)
    add_executable(blokfall_web_seeded_page EXCLUDE_FROM_ALL tests/web/seeded_page.cpp)
    target_include_directories(blokfall_web_seeded_page PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(blokfall_web_seeded_page PRIVATE blokfall_core blokfall_platform_seam)
    # The page's key table is plain C++: its cases that a browser under test
    # cannot type run here, with the host's tests, from tests/web's own folder.
    include(GoogleTest)
    add_executable(blokfall_web_key_codes_tests tests/web/key_codes_test.cpp
        platform/browser/key_codes.cpp)
    target_include_directories(blokfall_web_key_codes_tests PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(blokfall_web_key_codes_tests PRIVATE GTest::gtest_main)
    set(web_tests_dir ${PROJECT_BINARY_DIR}/tests/web)
    file(MAKE_DIRECTORY ${web_tests_dir})
    gtest_discover_tests(blokfall_web_key_codes_tests TEST_PREFIX "web."
        WORKING_DIRECTORY ${web_tests_dir})
endif()

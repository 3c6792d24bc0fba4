# The host's part of the browser build, which the browser's tree builds in its
# host tree (cmake/web.cmake): the glyph table's program over the desktop's
# font and, for the browser's test, the start screen as the Linux build shows
# it. Neither is part of the host's own default build.
add_executable(blokfall_make_glyphs EXCLUDE_FROM_ALL platform/browser/make_glyphs.cpp)
target_link_libraries(blokfall_make_glyphs PRIVATE blokfall_platform)
if(BUILD_TESTING AND NOT BLOKFALL_FUZZ)
    add_executable(blokfall_web_start_page EXCLUDE_FROM_ALL tests/web/start_page.cpp)
    target_link_libraries(blokfall_web_start_page PRIVATE blokfall_core blokfall_platform_seam)
endif()

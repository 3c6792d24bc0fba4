// The frame start-up draws, before the main loop runs.
#include "scenario.h"

namespace {

class FirstFrame : public ScenarioTest {};

TEST_F(FirstFrame, ShowsTheIdleScreenWithTheTableAndNoPreview)
{
    // Must be written before run_winmain, since the rows expected below come from this file.
    write_file("hiscores.txt", sample_table_bytes());
    size_t flips_at_loop_start = 0;
    uint16_t well_pixel = 0;
    uint16_t preview_pixel = 0;
    // Queued here and run inside run_winmain, so the captured locals hold their readings only
    // after that returns.
    act([&] {
        flips_at_loop_start = flips();
        // The middle of the well's bottom left cell: column 0 starts at x 220 and cells are 20
        // wide.
        well_pixel = seam::visible_pixel(230, 390);
        preview_pixel = seam::visible_pixel(520, 360);
    });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);

    // Drawn by init_game; the clock never moved, so no timed step followed.
    EXPECT_EQ(flips_at_loop_start, 1u);
    auto all = frames();
    // Stops the test on an empty list, since the first element is read next.
    ASSERT_EQ(all.size(), 1u);
    const auto &frame = all[0];

    // Each line is x, y, text length and text, in drawing order; the padding spaces count towards
    // the length.
    std::vector<std::string> expected = {
        "10 50 12 Instructions",
        "10 66 14 Up    - Rotate",
        "10 82 14 Down  - Drop  ",
        "10 98 14 Left  - Left  ",
        "10 114 14 Right - Right ",
        "10 130 14 +/-   - Level ",
        "10 146 21 Delete - clear scores",
        "250 100 16 High Score Table",
    };
    const char *ranks[10] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10"};
    const char *counts[10] = {" 90", " 80", " 70", " 60", " 50", " 40", " 30", " 20", " 10", "  0"};
    // Each row adds rank, name and count, 16 pixels below the last: i = 9 gives y 260, "10", "JJJ"
    // and "  0".
    for (int i = 0; i < 10; i++) {
        std::string y = std::to_string(116 + 16 * i);
        expected.push_back("250 " + y + " 2 " + ranks[i]);
        expected.push_back("282 " + y + " 3 " + std::string(3, static_cast<char>('A' + i)));
        expected.push_back("350 " + y + " 3 " + counts[i]);
    }
    expected.push_back("520 50 11 Lines -   0");
    expected.push_back("520 66 11 Level -   1");
    expected.push_back("500 294 7 Preview");
    expected.push_back("235 440 31 Press Enter to Start a New Game");
    EXPECT_EQ(texts_of(frame), expected);

    // An empty well and no preview: the background is the only blit.
    EXPECT_EQ(blits_of(frame), std::vector<std::string>{"0 0 background.bmp"});
    // The blit list shows which calls were made, these pixels what reached the visible surface.
    EXPECT_EQ(well_pixel, rgb565(background_rgb));
    EXPECT_EQ(preview_pixel, rgb565(background_rgb));
}

}  // namespace

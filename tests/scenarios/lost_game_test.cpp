// A game lost with two lines: GAME OVER over a random well for three seconds
// of virtual clock, then the table and a name typed into it and the file.
#include "tests/support/fall_cadence.h"
#include "tests/support/squares.h"

#include "scores/table.h"

#include <cstring>
#include <set>

namespace {

class LostGame : public SquaresGame {};

// Cells of the well that a frame blits (rows 2 to 17 only).
int well_blits(const Entries &frame)
{
    int n = 0;
    for (const auto &e : frame)
        if (e.call == "BltFast" && e.x >= 220 && e.x < 420 && e.y >= 80 && e.y < 400)
            n++;
    return n;
}

std::string name_row(const Entries &frame, int row)
{
    std::vector<std::string> names = texts_at(frame, 282, 116 + 16 * row);
    return names.empty() ? "<none>" : names.front();
}

TEST_F(LostGame, GameOverDisplayThenNameEntryIntoTheTableAndTheFile)
{
    size_t before_losing = 0, after_losing = 0, after_display = 0, after_name = 0, after_enter = 0;
    std::string name_during_display;
    std::vector<uint64_t> timed;
    int entering_after_loss = -1, position = -1;

    open_with_five_squares();
    // Every piece now falls straight down the middle until one no longer fits.
    until([] { return game_over == 1; },
          [&] {
              before_losing = mark();
              seam::press_key(VK_DOWN);
          });
    act([&] {
        after_losing = mark();
        entering_after_loss = enteringhiscore;
        position = newposition;
    });
    // Typed during the display: kept, but not yet written.
    key('Q');
    act([&] { name_during_display = std::string(hiscorenames[0], 3); });
    watch_timed_frames(3600, &timed);
    act([&] { after_display = mark(); });
    keys({'B', 'C', 'D', VK_BACK, 'Z'});
    act([&] { after_name = mark(); });
    key(VK_RETURN);
    act([&] { after_enter = mark(); });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);

    EXPECT_EQ(entering_after_loss, 1);
    EXPECT_EQ(position, 0);

    // The losing frame: GAME OVER over a full random well, no piece, no
    // preview, and no "Press Enter" since the count entered the table.
    auto losing = frames(before_losing, after_losing);
    ASSERT_EQ(losing.size(), 1u);
    EXPECT_TRUE(has_text(losing[0], "GAME OVER"));
    EXPECT_EQ(texts_of(losing[0])[5], "275 220 9 GAME OVER");
    EXPECT_FALSE(has_text(losing[0], "Press Enter to Start a New Game"));
    EXPECT_FALSE(has_text(losing[0], "High Score Table"));
    EXPECT_TRUE(has_text(losing[0], "Lines -   2"));
    EXPECT_EQ(blits_of(losing[0]).size(), 161u);
    EXPECT_EQ(well_blits(losing[0]), 160);

    EXPECT_EQ(name_during_display, "   ");

    // The loss came with the clock at 1000: the countdown ran to 4000 and
    // ended in the pass at 4001. Timed steps kept their 711 ms rhythm.
    EXPECT_EQ(timed, steps_before(fall_cadence("Level1"), 1000 + 3600));
    auto display = frames(after_losing, after_display);
    // The key 'Q' frame and the five timed frames of the display...
    ASSERT_EQ(display.size(), 7u);
    std::set<std::vector<std::string>> wells;
    for (size_t i = 0; i + 1 < display.size(); i++) {
        EXPECT_TRUE(has_text(display[i], "GAME OVER")) << "frame " << i;
        EXPECT_EQ(well_blits(display[i]), 160) << "frame " << i;
        wells.insert(blits_of(display[i]));
    }
    // ...each with a new random well.
    EXPECT_EQ(wells.size(), display.size() - 1);
    // Then the table, with the waiting character written into the new entry.
    const auto &table = display.back();
    EXPECT_FALSE(has_text(table, "GAME OVER"));
    EXPECT_TRUE(has_text(table, "High Score Table"));
    EXPECT_TRUE(has_text(table, "Congratulations."));
    EXPECT_TRUE(has_text(table, "You have a high score"));
    EXPECT_FALSE(has_text(table, "Press Enter to Start a New Game"));
    EXPECT_EQ(well_blits(table), 0);
    EXPECT_EQ(name_row(table, 0), "Q  ");

    // B, C, D: the fourth replaces the third; Backspace blanks it; Z goes there.
    auto typed = frames(after_display, after_name);
    ASSERT_EQ(typed.size(), 5u);
    const char *names[5] = {"QB ", "QBC", "QBD", "QB ", "QBZ"};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(name_row(typed[i], 0), names[i]) << "key " << i;
    EXPECT_TRUE(has_text(typed.back(), "  2"));

    auto ended = frames(after_name, after_enter);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(has_text(ended[0], "Congratulations."));
    EXPECT_TRUE(has_text(ended[0], "Press Enter to Start a New Game"));
    EXPECT_EQ(name_row(ended[0], 0), "QBZ");

    Bytes expected = fresh_table_bytes();
    std::memcpy(expected.data(), "QBZ", 3);
    expected[40] = 2;
    EXPECT_EQ(read_file("hiscores.txt"), expected);
    EXPECT_EQ(files_left().size(), 9u);
}

// Enter during the display ends name entry at once: the waiting character is
// never written and the name stays blank.
TEST_F(LostGame, EnterDuringTheDisplayEndsNameEntryWithTheNameBlank)
{
    std::vector<uint64_t> timed;
    open_with_five_squares();
    until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
    keys({'Q', VK_RETURN});
    watch_timed_frames(3600, &timed);
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);

    Bytes expected = fresh_table_bytes();
    expected[40] = 2;
    EXPECT_EQ(read_file("hiscores.txt"), expected);
}

// Pause during the display: no game is playing, so it does nothing and draws
// nothing. The display's timed steps keep their rhythm and the table follows.
TEST_F(LostGame, PauseDuringTheDisplayDoesNothingAndDrawsNothing)
{
    size_t before_pause = 0, after_pause = 0, after_display = 0;
    int playing_then = -1, paused_after = -1, game_over_after = -1;
    std::vector<uint64_t> timed;
    open_with_five_squares();
    until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
    act([&] {
        before_pause = mark();
        playing_then = playing;
    });
    key(VK_PAUSE);
    act([&] {
        after_pause = mark();
        paused_after = paused;
        game_over_after = game_over;
    });
    watch_timed_frames(3600, &timed);
    act([&] { after_display = mark(); });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);

    EXPECT_EQ(playing_then, 0);
    EXPECT_EQ(paused_after, 0);
    EXPECT_EQ(game_over_after, 1);
    EXPECT_EQ(after_pause, before_pause) << "Pause made a platform call";
    EXPECT_EQ(timed, steps_before(fall_cadence("Level1"), 1000 + 3600));
    auto display = frames(after_pause, after_display);
    ASSERT_EQ(display.size(), 6u);
    EXPECT_TRUE(has_text(display.front(), "GAME OVER"));
    EXPECT_TRUE(has_text(display.back(), "High Score Table"));
}

}  // namespace

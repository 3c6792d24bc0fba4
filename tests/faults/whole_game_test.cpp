// One whole game, start to Escape, meant to run under valgrind memcheck: a
// start, moves and turns, timed falls, a lost game that enters the table, a
// name typed with a correction, and the save.
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <string>

TEST(WholeGame, PlayedToTheTableAndSaved)
{
    TempFolder dir("whole-game");
    draw_assets(dir.path());
    // Counts below zero, so even a game without a line enters the table.
    const Bytes before = table_file({"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"},
                                    {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10});
    write_file(dir.path() / "hiscores.txt", before);

    const UINT opening[] = {VK_RETURN, VK_LEFT, VK_UP, VK_RIGHT, VK_RIGHT, VK_UP, VK_PAUSE, VK_PAUSE};
    const UINT naming[] = {'A', 'B', VK_BACK, 'C', VK_RETURN, VK_ESCAPE};
    long waited_ms = 0, named = 0;
    bool lost = false;
    int result = run_game(dir.path(), [&](long call) {
        if (call < long(std::size(opening))) {
            seam::press_key(opening[call]);
        } else if (waited_ms < 2000) {
            seam::advance_clock(1);
            waited_ms++;
        } else if (!lost) {
            seam::press_key(VK_DOWN);
            lost = has_text(seam::journal(), "GAME OVER");
            seam::clear_journal();
        } else if (waited_ms < 6000) {
            seam::advance_clock(1);
            waited_ms++;
        } else {
            seam::press_key(naming[named++]);
        }
    }, 1000, 100000);

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(lost);
    Bytes after = read_file(dir.path() / "hiscores.txt");
    ASSERT_EQ(after.size(), 80u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(after.data()), 4), std::string("AC \0", 4));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(after.data() + 4), 4), std::string("AAA\0", 4));
}

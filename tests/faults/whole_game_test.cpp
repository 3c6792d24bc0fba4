// One whole game, start to Escape, meant to run under valgrind memcheck: a
// start, moves and turns, timed falls, a lost game that enters the table, a
// name typed with a correction, and the save.
#include "tests/support/scenario_test.h"

#include <string>

namespace {

class WholeGame : public ScenarioTest {};

TEST_F(WholeGame, PlayedToTheTableAndSaved)
{
    draw_assets(dir_);
    // Counts below zero, so even a game without a line enters the table.
    const Bytes before =
        table_file({"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"},
                   {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10});
    write_file("hiscores.txt", before);

    bool lost = false;
    keys({VK_RETURN, VK_LEFT, VK_UP, VK_RIGHT, VK_RIGHT, VK_UP, VK_PAUSE, VK_PAUSE});
    idle_ms(2000);
    // Down until a frame has shown GAME OVER, one Down more into the display;
    // the journal kept short, as memcheck makes every entry dear.
    until([&] { return lost; },
          [&] {
              seam::press_key(VK_DOWN);
              lost = has_text(seam::journal(), "GAME OVER");
              seam::clear_journal();
          });
    idle_ms(4000);
    keys({'A', 'B', VK_BACK, 'C', VK_RETURN, VK_ESCAPE});
    int result = run_winmain(1000, nullptr, 100000);

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(lost);
    Bytes after = read_file("hiscores.txt");
    ASSERT_EQ(after.size(), 80u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(after.data()), 4),
              std::string("AC \0", 4));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(after.data() + 4), 4),
              std::string("AAA\0", 4));
}

}  // namespace

// The game-over display of a game begun during the display before it. The old
// countdown still runs, and a game lost before its mark ends there (waiting_test);
// once the pass past the old mark has ended it, a game lost has a display of its
// own, three seconds long.
#include "scenario.h"

#include "app/main_loop.h"
#include "game/state.h"

#include <string>
#include <vector>

namespace {

struct Shown {
    uint32_t at_ms;
    bool game_over_text;
    bool table;
};

class Countdown : public ScenarioTest {
protected:
    std::vector<Shown> lose_again_at(uint32_t lose_at, uint32_t end_at);
};

// Lost first with the clock standing at 1000 (the old mark 4000, its display over
// in the pass at 4001); Enter at 2000 starts a game, and keys at `lose_at` lose it.
// Messages come first: keys at 4001 itself would be handled before that pass, and a
// game lost in them ends with the old countdown, as designed.
std::vector<Shown> Countdown::lose_again_at(uint32_t lose_at, uint32_t end_at)
{
    std::vector<Shown> shown;
    size_t from = 0;
    then([] {
        seam::press_key(VK_RETURN);
        return true;
    });
    then([] {
        if (game_over == 1)
            return true;
        seam::press_key(VK_DOWN);
        return false;
    });
    then([&, lose_at, end_at] {
        from = seam::journal().size();
        seam::let_waits_pass(true);
        seam::at(2000, [] { seam::press_key(VK_RETURN); });
        // Enough to lose any game of pieces dropped straight down, all handled at that reading.
        seam::at(lose_at, [] {
            for (int i = 0; i < 400; i++)
                seam::press_key(VK_DOWN);
        });
        seam::at(end_at, [] { seam::press_key(VK_ESCAPE); });
        return true;
    });
    then([] { return false; });
    EXPECT_EQ(run_winmain(1000), 0);
    const std::vector<Entries> pages = frames(from);
    const std::vector<uint32_t> &at = seam::pages_shown_at();
    EXPECT_EQ(pages.size(), at.size());
    for (size_t i = 0; i < pages.size() && i < at.size(); i++)
        shown.push_back(
            {at[i], has_text(pages[i], "GAME OVER"), has_text(pages[i], "High Score Table")});
    return shown;
}

TEST_F(Countdown, AGameLostJustAfterTheOldDisplayShowsGameOverForThreeSeconds)
{
    const std::vector<Shown> shown = lose_again_at(4002, 9000);
    size_t lost = shown.size();
    for (size_t i = 0; i < shown.size() && lost == shown.size(); i++)
        if (shown[i].at_ms >= 4002 && shown[i].game_over_text)
            lost = i;
    ASSERT_LT(lost, shown.size()) << "the second game was never lost";
    EXPECT_EQ(shown[lost].at_ms, 4002u);
    // From the losing page on, every page until three seconds after the loss is
    // GAME OVER; the timed steps go on, and the table comes after.
    size_t during = 0;
    bool table_after = false;
    for (size_t i = lost; i < shown.size(); i++) {
        const Shown &p = shown[i];
        if (p.at_ms <= 7002) {
            EXPECT_TRUE(p.game_over_text) << "at " << p.at_ms;
            during += p.at_ms > 4002;
        }
        table_after = table_after || (p.at_ms > 7002 && p.table && !p.game_over_text);
    }
    EXPECT_GE(during, 4u) << "the display's timed steps";
    EXPECT_TRUE(table_after) << "no table after the display";
}

}  // namespace

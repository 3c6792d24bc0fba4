// The main loop waits between idle passes instead of spinning: the waits pass
// on the virtual clock, and every frame step still comes at the reading it
// would have come at in a loop that never waits.
#include "scenario.h"

#include "app/main_loop.h"
#include "game/state.h"

namespace {

struct Pass {
    uint32_t clock_ms;
    int game_over;
};

class Waiting : public ScenarioTest {
protected:
    // From here on the loop's waits move the clock, and nothing else does: the
    // hook only notes, at every idle moment, the clock and game_over as the next
    // idle pass finds them.
    void wait_and_watch()
    {
        act([] { seam::let_waits_pass(true); });
        then([this] {
            passes_.push_back({timeGetTime(), game_over});
            return false;
        });
    }
    static const std::vector<uint32_t> &flipped_at() { return seam::pages_shown_at(); }
    // The waits that began at or after from_ms and before to_ms.
    static std::vector<uint32_t> waits_between(uint32_t from_ms, uint32_t to_ms)
    {
        std::vector<uint32_t> asked;
        for (const seam::Wait &w : seam::waits())
            if (w.at_ms >= from_ms && w.at_ms < to_ms)
                asked.push_back(w.timeout_ms);
        return asked;
    }
    // No wait may sleep through a reading at which something is due.
    static void expect_no_wait_passes(const std::vector<uint32_t> &due)
    {
        for (const seam::Wait &w : seam::waits())
            for (uint32_t t : due)
                EXPECT_FALSE(w.at_ms < t && w.at_ms + std::max<uint32_t>(w.timeout_ms, 1) > t)
                    << "the wait at " << w.at_ms << " for " << w.timeout_ms << " ms passes " << t;
    }

    std::vector<Pass> passes_;
};

// At level 1 the fall runs every 711 ms as before, and the step comes at the
// first reading past the mark. Before any wait has come back the loop stops
// 10 ms short and waits again; once waits are seen to come back on time, one
// long wait and a millisecond of polling a fall.
TEST_F(Waiting, TimedStepsComeAtTheSameReadingsAsWithoutWaiting)
{
    act([] { seam::at(4000, [] { seam::press_key(VK_ESCAPE); }); });
    wait_and_watch();
    EXPECT_EQ(run_winmain(1000), 0);

    const std::vector<uint32_t> timed{1001, 1712, 2423, 3134, 3845};
    EXPECT_EQ(flipped_at(), timed);
    EXPECT_EQ(waits_between(1001, 1712), (std::vector<uint32_t>{701, 9, 0}));
    for (size_t i = 1; i + 1 < timed.size(); i++)
        EXPECT_EQ(waits_between(timed[i], timed[i + 1]), (std::vector<uint32_t>{710, 0}))
            << "after the step at " << timed[i];
    expect_no_wait_passes(timed);
    // A handful of passes per fall, not one per millisecond.
    EXPECT_LT(passes_.size(), 20u);
}

TEST_F(Waiting, AtLevelTenTooTheStepsAre126MillisecondsApart)
{
    for (int i = 0; i < 9; i++)
        key(VK_ADD);
    act([] { seam::at(1700, [] { seam::press_key(VK_ESCAPE); }); });
    wait_and_watch();
    EXPECT_EQ(run_winmain(1000), 0);

    ASSERT_GE(flipped_at().size(), 5u);
    for (size_t i = 0; i < flipped_at().size(); i++)
        EXPECT_EQ(flipped_at()[i], 1001u + 126u * i);
    EXPECT_EQ(waits_between(1001, 1127), (std::vector<uint32_t>{116, 9, 0}));
    EXPECT_EQ(waits_between(1127, 1253), (std::vector<uint32_t>{125, 0}));
}

// Lost with the clock at 1000: the countdown ends in the pass at 4001, which
// the loop wakes for although no fall is due then.
TEST_F(Waiting, TheLoopWakesForTheEndOfTheCountdown)
{
    key(VK_RETURN);
    until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
    act([] { seam::at(5000, [] { seam::press_key(VK_ESCAPE); }); });
    wait_and_watch();
    EXPECT_EQ(run_winmain(1000), 0);

    ASSERT_FALSE(passes_.empty());
    for (const Pass &p : passes_)
        EXPECT_EQ(p.game_over, p.clock_ms <= 4001 ? 1 : 0) << "at " << p.clock_ms;
    expect_no_wait_passes({4001});
    EXPECT_EQ(game_over_countdown_running(), 0);
    // The lost game's display went on with its timed steps, and so did the
    // table's after it.
    EXPECT_EQ(flipped_at(), (std::vector<uint32_t>{1001, 1712, 2423, 3134, 3845, 4556}));
}

// A game lost in a timed step starts its countdown at the very next pass, not
// a fall later: lost at 1001, the countdown from the poll after it (1002 on
// this clock), over through the pass at 4003.
TEST_F(Waiting, AGameLostInATimedStepStartsItsCountdownAtTheNextPass)
{
    key(VK_RETURN);
    // A square in the hidden rows over a row of settled cells: the next timed
    // step locks it up there.
    act([] {
        const COORDS square[4] = {{4, 0}, {5, 0}, {4, 1}, {5, 1}};
        for (int i = 0; i < 4; i++)
            current_block.pos[i] = square[i];
        for (int x = 1; x < 10; x++)
            grid[x][2] = 3;
        seam::at(5000, [] { seam::press_key(VK_ESCAPE); });
    });
    wait_and_watch();
    EXPECT_EQ(run_winmain(1000), 0);

    ASSERT_FALSE(flipped_at().empty());
    EXPECT_EQ(flipped_at().front(), 1001u);
    for (const Pass &p : passes_)
        if (p.clock_ms > 1001) {
            EXPECT_EQ(p.game_over, p.clock_ms <= 4003 ? 1 : 0) << "at " << p.clock_ms;
        }
    expect_no_wait_passes({4003});
}

// A key during a wait ends it at once; its frame step does not move the mark.
TEST_F(Waiting, AKeyDuringAWaitIsHandledWhenItComes)
{
    int row_before = 0, row_at_key = 0, row_after = 0;
    key(VK_RETURN);
    act([&] {
        row_before = current_block.pos[0].y;
        seam::at(1300, [&] {
            seam::press_key(VK_DOWN);
        });
        seam::at(1301, [&] { row_at_key = current_block.pos[0].y; });
        seam::at(1800, [&] {
            row_after = current_block.pos[0].y;
            seam::press_key(VK_ESCAPE);
        });
    });
    wait_and_watch();
    EXPECT_EQ(run_winmain(1000), 0);

    // 1001: the first timed step; 1300: Down's; 1712: the next timed one.
    EXPECT_EQ(flipped_at(), (std::vector<uint32_t>{1001, 1300, 1712}));
    EXPECT_EQ(row_at_key, row_before + 2);
    EXPECT_EQ(row_after, row_before + 3);
    const std::vector<uint32_t> woken = waits_between(1001, 1300);
    ASSERT_FALSE(woken.empty());
    EXPECT_EQ(woken.front(), 701u) << "asked for the whole wait, cut short by the key";
}

// The window closed during a wait: the program ends at once, no step after it,
// and no score file written.
TEST_F(Waiting, AQuitDuringAWaitEndsTheProgram)
{
    const Bytes scores_before = read_file("hiscores.txt");
    act([] { seam::at(1500, [] { seam::request_close(); }); });
    wait_and_watch();
    EXPECT_EQ(run_winmain(1000), 0);

    EXPECT_EQ(flipped_at(), (std::vector<uint32_t>{1001}));
    EXPECT_GE(timeGetTime(), 1500u);
    EXPECT_LT(timeGetTime(), 1712u);
    EXPECT_EQ(read_file("hiscores.txt"), scores_before);
}

}  // namespace

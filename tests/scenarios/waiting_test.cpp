// The main loop waits between idle passes instead of spinning: the waits pass
// on the virtual clock, and every frame step still comes at the reading it
// would have come at in a loop that never waits.
#include "scenario.h"

#include "tests/support/fall_cadence.h"
#include "tests/support/waits.h"

#include "app/main_loop.h"
#include "game/state.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

struct Pass {
    uint32_t clock_ms;
    int game_over;
    int counting = 0;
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
    static const std::vector<uint32_t> &flipped_at()
    {
        return seam::pages_shown_at();
    }

    std::vector<Pass> passes_;
};

// How late each wait comes back: a pattern by the wait's place.
std::function<uint32_t(const seam::Wait &)> late_by(std::vector<uint32_t> pattern)
{
    auto next = std::make_shared<size_t>(0);
    return [pattern, next](const seam::Wait &) { return pattern[(*next)++ % pattern.size()]; };
}

const FallCadence &level_one()
{
    return fall_cadence("Level1");
}
const std::vector<std::string> no_wait_passes;

// Each cadence as without waiting: the step comes at the first reading past
// the mark, and a fall is one wait that asks for exactly that reading. A zero
// wait would be a poll: there is none.
class WaitingCadence : public Waiting, public ::testing::WithParamInterface<FallCadence> {};

TEST_P(WaitingCadence, TimedStepsComeAtTheSameReadingsAsWithoutWaiting)
{
    const FallCadence &c = GetParam();
    for (int i = 1; i < c.level; i++)
        key(VK_ADD);
    act([&c] { seam::at(uint32_t(end_of(c)), [] { seam::press_key(VK_ESCAPE); }); });
    wait_and_watch();
    EXPECT_EQ(run_winmain(c.start_ms), 0);

    const std::vector<uint32_t> timed = as_read(c.steps_ms);
    EXPECT_EQ(flipped_at(), timed);
    for (size_t i = 0; i + 1 < timed.size(); i++)
        EXPECT_EQ(waits_between(timed[i], timed[i + 1]), c.waits_ms)
            << "after the step at " << timed[i];
    EXPECT_EQ(waits_passing(timed), no_wait_passes);
    for (const seam::Wait &w : seam::waits())
        EXPECT_NE(w.timeout_ms, 0u) << "a poll at " << w.at_ms;
    // One pass a fall, and the one before the first.
    EXPECT_LE(passes_.size(), timed.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Waiting, WaitingCadence, ::testing::ValuesIn(fall_cadences()),
                         cadence_name);

// Waits that come back late, as on a busy machine: each step is late by just
// as much as the wait before it, the next wait still asks for exactly the
// period's due reading from there, and the falls go on. Nothing is learnt
// from a late wait, so nothing is polled after one.
struct Lateness {
    const char *name;
    int level;
    std::vector<uint32_t> late_ms;
};

void PrintTo(const Lateness &c, std::ostream *out)
{
    *out << c.name;
}

class LateWaits : public Waiting, public ::testing::WithParamInterface<Lateness> {};

TEST_P(LateWaits, MakeEachStepLateByNoMoreThanItsWait)
{
    const Lateness &c = GetParam();
    for (int i = 1; i < c.level; i++)
        key(VK_ADD);
    act([&c] {
        seam::late_waits(late_by(c.late_ms));
        seam::at(9000, [] { seam::press_key(VK_ESCAPE); });
    });
    wait_and_watch();
    EXPECT_EQ(run_winmain(1000), 0);

    // The k-th wait ends the wait before the k-th step; the first one, from the
    // loop's start at 1000, asks for the reading 1001.
    const std::vector<uint32_t> &steps = flipped_at();
    const std::vector<seam::Wait> &waits = seam::waits();
    const uint32_t period_ms = fall_period_ms(c.level);
    ASSERT_GE(steps.size(), 10u);
    ASSERT_GE(waits.size(), steps.size());
    EXPECT_EQ(steps.front(), 1001u + c.late_ms[0]);
    for (size_t k = 1; k < steps.size(); k++) {
        const uint32_t late_ms = c.late_ms[k % c.late_ms.size()];
        EXPECT_EQ(steps[k] - steps[k - 1], period_ms + 1 + late_ms) << "the step at " << steps[k];
        EXPECT_EQ(waits[k].at_ms, steps[k - 1]);
        EXPECT_EQ(waits[k].timeout_ms, period_ms + 1)
            << "the wait after the step at " << steps[k - 1];
    }
    EXPECT_EQ(waits.size(), steps.size() + 1) << "one wait a fall, and the one cut short by Escape";
}

INSTANTIATE_TEST_SUITE_P(
    Waiting, LateWaits,
    ::testing::Values(Lateness{"OnTime", 1, {0}}, Lateness{"Always4", 1, {4}},
                      Lateness{"UpTo9", 1, {0, 9, 2, 6, 1}},
                      Lateness{"UpTo9AtLevel10", 10, {0, 9, 2, 6, 1}},
                      Lateness{"Always30AtLevel10", 10, {30}},
                      Lateness{"BusyUpTo45", 1, {3, 45, 12, 30, 0, 20, 45, 7}}),
    [](const ::testing::TestParamInfo<Lateness> &info) { return std::string(info.param.name); });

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
    EXPECT_EQ(waits_passing({4001}), no_wait_passes);
    EXPECT_EQ(game_over_countdown_running(), 0);
    // The lost game's display went on with its timed steps, and so did the
    // table's after it.
    EXPECT_EQ(flipped_at(), as_read(steps_before(level_one(), 5000)));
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
    EXPECT_EQ(waits_passing({4003}), no_wait_passes);
}

// A key during a wait ends it at once; its frame step does not move the mark.
TEST_F(Waiting, AKeyDuringAWaitIsHandledWhenItComes)
{
    int row_before = 0, row_at_key = 0, row_after = 0;
    key(VK_RETURN);
    act([&] {
        row_before = current_block.pos[0].y;
        seam::at(1300, [&] { seam::press_key(VK_DOWN); });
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
    EXPECT_EQ(woken.front(), 711u) << "asked for the whole wait, cut short by the key";
    // After the key's step, the rest of the same fall, to its reading and no further.
    EXPECT_EQ(waits_between(1300, 1712), (std::vector<uint32_t>{412}));
}

// Enter during the display starts a new game at once; lowering game_over does
// not end the countdown, and a new game lost before the old mark gets no
// countdown of its own: its display ends at the old mark. Lost at 1000 (the
// mark 4000), Enter at 2000, lost again at 2500 with the clock standing.
TEST_F(Waiting, AGameLostAgainDuringTheDisplayEndsAtTheOldMark)
{
    uint32_t lost_again_at = 0;
    key(VK_RETURN);
    until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
    act([] {
        seam::let_waits_pass(true);
        seam::at(2000, [] { seam::press_key(VK_RETURN); });
        seam::at(2500, [] { seam::press_key(VK_DOWN); });
        seam::at(7000, [] { seam::press_key(VK_ESCAPE); });
    });
    then([&] {
        const uint32_t now = timeGetTime();
        passes_.push_back({now, game_over, game_over_countdown_running()});
        if (now >= 2500 && playing == 1)
            seam::press_key(VK_DOWN);
        if (now >= 2500 && lost_again_at == 0 && game_over == 1)
            lost_again_at = now;
        return false;
    });
    EXPECT_EQ(run_winmain(1000), 0);

    EXPECT_EQ(lost_again_at, 2500u);
    ASSERT_FALSE(passes_.empty());
    EXPECT_GT(passes_.back().clock_ms, 4001u);
    for (const Pass &p : passes_) {
        if (p.clock_ms > 1000) {
            EXPECT_EQ(p.counting, p.clock_ms <= 4001 ? 1 : 0) << "at " << p.clock_ms;
        }
        if (p.clock_ms > 2000 && p.clock_ms < 2500) {
            EXPECT_EQ(p.game_over, 0) << "the new game, at " << p.clock_ms;
        }
        if (p.clock_ms > 2500) {
            EXPECT_EQ(p.game_over, p.clock_ms <= 4001 ? 1 : 0) << "at " << p.clock_ms;
        }
    }
    EXPECT_EQ(waits_passing({4001}), no_wait_passes);
    // The timed steps went on through both games and the table after them.
    for (uint32_t t : as_read(steps_before(level_one(), 7000)))
        EXPECT_NE(std::find(flipped_at().begin(), flipped_at().end(), t), flipped_at().end())
            << "no timed step at " << t;
}

// The window closed during a wait: the wait ends when the close comes, and the
// program ends at that reading: no idle pass, no wait and no step after the
// quit is taken, and no score file written.
TEST_F(Waiting, AQuitDuringAWaitEndsTheProgramAtItsReading)
{
    const Bytes scores_before = read_file("hiscores.txt");
    bool looked_after_quit = false;
    act([] { seam::at(1500, [] { seam::request_close(); }); });
    act([] { seam::let_waits_pass(true); });
    then([&] {
        looked_after_quit = looked_after_quit || count_of(seam::journal(), "PostQuitMessage") > 0;
        return false;
    });
    EXPECT_EQ(run_winmain(1000), 0);

    EXPECT_EQ(timeGetTime(), 1500u);
    EXPECT_FALSE(looked_after_quit) << "the loop looked at the queue again after the quit";
    ASSERT_FALSE(seam::waits().empty());
    for (const seam::Wait &w : seam::waits())
        EXPECT_LT(w.at_ms, 1500u) << "a wait after the quit, for " << w.timeout_ms << " ms";
    EXPECT_EQ(count_of(seam::journal(), "PostQuitMessage"), 1u);
    EXPECT_EQ(flipped_at(), as_read(steps_before(level_one(), 1500)));
    EXPECT_EQ(read_file("hiscores.txt"), scores_before);
}

}  // namespace

// The fall timer and the game-over countdown on the virtual clock, which
// moves one millisecond before every idle pass.
#include "scenario.h"

#include "tests/support/fall_cadence.h"

#include "app/main_loop.h"
#include "game/state.h"

namespace {

class Timing : public ScenarioTest {
protected:
    // A game lost at once with the clock standing still, then ms idle passes
    // that note the clock and game_over at each, and the clock at every timed
    // frame; then Escape.
    void lose_then_watch(int ms, std::vector<uint64_t> *timed)
    {
        key(VK_RETURN);
        until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
        then([this, timed, left = ms, seen = size_t(SIZE_MAX)]() mutable {
            size_t n = flips();
            if (seen != SIZE_MAX && n > seen)
                timed->push_back(now_ms());
            seen = n;
            flags_.push_back({now_ms(), game_over});
            if (left-- == 0)
                return true;
            advance(1);
            return false;
        });
        key(VK_ESCAPE);
    }
    // The last clock reading at which game_over was still up.
    uint64_t last_up() const
    {
        uint64_t last = 0;
        for (auto [t, up] : flags_)
            if (up)
                last = t;
        return last;
    }

    std::vector<std::pair<uint64_t, int>> flags_;
};

// The mark is cur_time + period, and the test is strict: the next timed
// step runs at the first pass one millisecond past the mark. The first is
// due as soon as the clock has passed the loop's start.
class TimingCadence : public ScenarioTest, public ::testing::WithParamInterface<FallCadence> {};

TEST_P(TimingCadence, TimedStepsComeAtTheFirstReadingPastEachMark)
{
    const FallCadence &c = GetParam();
    std::vector<uint64_t> timed;
    for (int i = 1; i < c.level; i++)
        key(VK_ADD);
    watch_timed_frames(int(end_of(c) - c.start_ms), &timed);
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(c.start_ms), 0);
    EXPECT_EQ(timed, c.steps_ms);
}

INSTANTIATE_TEST_SUITE_P(Timing, TimingCadence, ::testing::ValuesIn(fall_cadences()), cadence_name);

// A level chosen by key leaves the running interval as it is.
TEST_F(Timing, LevelChangeTakesEffectAtTheNextMark)
{
    std::vector<uint64_t> before, after;
    watch_timed_frames(300, &before);
    key(VK_OEM_PLUS);
    watch_timed_frames(1200, &after);
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(1000), 0);
    EXPECT_EQ(before, std::vector<uint64_t>{1001});
    EXPECT_EQ(after, (std::vector<uint64_t>{1712, 2358}));
}

// A level raised by a timed step's own lock: the interval after that step
// still has the old length, the one after it the new.
TEST_F(Timing, LevelRaisedByATimedStepTakesEffectOneIntervalLater)
{
    std::vector<uint64_t> timed;
    key(VK_RETURN);
    // The piece on the floor, and the row beside it one cell short of full:
    // the lock at the next timed step fills it and the line raises the level.
    act([] {
        for (int i = 0; i < 4; i++)
            current_block.pos[i] = {3 + i, 17};
        current_block.color = 1;
        for (int x = 0; x < 10; x++)
            if (x < 3 || x > 6)
                grid[x][17] = 2;
        score = 20;
    });
    watch_timed_frames(2200, &timed);
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(1000), 0);
    ASSERT_GE(timed.size(), 4u);
    // 1001 locks and raises the level to 2: 1712 still comes 711 after it.
    EXPECT_EQ(timed[0], 1001u);
    EXPECT_EQ(timed[1], 1712u);
    EXPECT_EQ(timed[2], 1712u + 646u);
    EXPECT_EQ(timed[3], 1712u + 2 * 646u);
}

// Frame steps from keys neither use nor move the mark.
TEST_F(Timing, DownDoesNotPutOffTheTimedFall)
{
    std::vector<uint64_t> before, after;
    int row_before = 0, row_after_down = 0, row_after_timed = 0;
    key(VK_RETURN);
    watch_timed_frames(300, &before);
    act([&] { row_before = current_block.pos[0].y; });
    key(VK_DOWN);
    act([&] { row_after_down = current_block.pos[0].y; });
    watch_timed_frames(500, &after);
    act([&] { row_after_timed = current_block.pos[0].y; });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(1000), 0);
    EXPECT_EQ(before, std::vector<uint64_t>{1001});
    EXPECT_EQ(after, std::vector<uint64_t>{1712});
    EXPECT_EQ(row_after_down, row_before + 1);
    EXPECT_EQ(row_after_timed, row_before + 2);
}

// Lost with the clock at 1000: the first idle pass starts the countdown at
// 1000 + 3000; game_over holds through the pass at 4000 and drops at 4001.
TEST_F(Timing, TheCountdownEndsInThePassPastThreeSeconds)
{
    std::vector<uint64_t> timed;
    lose_then_watch(3100, &timed);
    EXPECT_EQ(run_winmain(1000), 0);
    ASSERT_FALSE(flags_.empty());
    EXPECT_EQ(last_up(), 4000u);
    EXPECT_EQ(flags_.back().second, 0);
    EXPECT_EQ(game_over_countdown_running(), 0);
}

TEST(FallPeriod, ByLevel)
{
    const DWORD expected[10] = {710, 645, 580, 515, 450, 385, 320, 255, 190, 125};
    for (int level = 1; level <= 10; level++)
        EXPECT_EQ(fall_period_ms(level), expected[level - 1]) << "level " << level;
}

}  // namespace

// The platform clock returns to 0 after 2^32 ms. Started 1.5 s before that
// and run across it, with the clock moved by the script and with the loop's
// own waits moving it: the timed steps keep their readings, 711 ms apart, a
// game plays on, the display of a game lost before the wrap ends at its mark
// after it, and no wait sleeps through a reading at which something is due.
#include "tests/support/fall_cadence.h"
#include "tests/support/scenario_test.h"
#include "tests/support/waits.h"

#include "app/main_loop.h"
#include "game/state.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct WrapCase {
    const char *name;
    bool waits_pass;
    bool lose;  // lost at once, the clock standing at the start
};

void PrintTo(const WrapCase &c, std::ostream *out)
{
    *out << c.name;
}

struct Pass {
    uint64_t at_ms;  // the reading the pass takes, counted on past the wrap
    int game_over;   // as the pass finds it
};

class ClockWrap : public ScenarioTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ClockWrap, StepsAndTheDisplayKeepTheirReadingsAcrossTheWrap)
{
    const WrapCase &c = GetParam();
    const FallCadence &cadence = fall_cadence("Level1AcrossTheWrap");
    const uint64_t start = cadence.start_ms, wrap = uint64_t(1) << 32;
    const uint64_t end = start + 6000;
    // Lost at the start: the countdown's mark is start + 3000, and the test is strict.
    const uint64_t display_ends = start + 3001;
    ASSERT_LT(start, wrap);
    ASSERT_GT(start + 3000, wrap) << "the countdown must run across the wrap";
    auto counted_on = [start](uint32_t reading) {
        return start + uint32_t(reading - uint32_t(start));
    };

    std::vector<Pass> passes;
    std::vector<uint64_t> timed;
    size_t from = 0, seen = SIZE_MAX;
    int row_then = 0;
    key(VK_RETURN);
    if (c.lose)
        until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
    act([&] {
        from = mark();
        row_then = current_block.pos[0].y;
        if (c.waits_pass) {
            seam::let_waits_pass(true);
            seam::at(uint32_t(end), [] { seam::press_key(VK_ESCAPE); });
        }
    });
    then([&] {
        if (c.waits_pass) {
            passes.push_back({counted_on(timeGetTime()), game_over});
            return false;
        }
        // Right after the pass at now_ms().
        const size_t n = flips();
        if (seen != SIZE_MAX && n > seen)
            timed.push_back(now_ms());
        seen = n;
        if (now_ms() == end) {
            seam::press_key(VK_ESCAPE);
            return true;
        }
        advance(1);
        passes.push_back({now_ms(), game_over});
        return false;
    });
    EXPECT_EQ(run_winmain(uint32_t(start)), 0);

    if (c.waits_pass)
        for (uint32_t t : seam::pages_shown_at())
            timed.push_back(counted_on(t));
    const std::vector<uint64_t> expected = steps_before(cadence, end);
    EXPECT_EQ(timed, expected);

    ASSERT_FALSE(passes.empty());
    EXPECT_GT(passes.back().at_ms, display_ends);
    std::vector<uint64_t> wrong;  // from the start
    for (const Pass &p : passes)
        if (p.game_over != (c.lose && p.at_ms <= display_ends ? 1 : 0))
            wrong.push_back(p.at_ms - start);
    EXPECT_TRUE(wrong.empty()) << wrong.size()
                               << " passes found game_over as it should not be, the first "
                               << wrong.front() << " ms from the start";
    EXPECT_EQ(game_over_countdown_running(), 0);

    // Every frame since is a timed step's: the lost game over a random well
    // until the countdown has ended, then the table; or the game going on,
    // its piece a row lower each time.
    const std::vector<Entries> shown = frames(from);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); i++)
        EXPECT_EQ(has_text(shown[i], "GAME OVER"), c.lose && expected[i] < display_ends)
            << "the step at " << expected[i] - start << " ms from the start";
    if (!c.lose) {
        EXPECT_EQ(current_block.pos[0].y, row_then + int(expected.size()));
    }

    std::vector<uint32_t> due = as_read(expected);
    if (c.lose)
        due.push_back(uint32_t(display_ends));
    EXPECT_EQ(waits_passing(due), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Wrap, ClockWrap,
                         ::testing::Values(WrapCase{"Playing", false, false},
                                           WrapCase{"Lost", false, true},
                                           WrapCase{"PlayingWithWaits", true, false},
                                           WrapCase{"LostWithWaits", true, true}),
                         [](const ::testing::TestParamInfo<WrapCase> &info) {
                             return std::string(info.param.name);
                         });

// Waits that come back late, as on a busy machine, across the wrap: steps may come
// late, never early, and never stop coming; a lost game's display still ends and
// the table shows; a game goes on falling.
struct LateCase {
    const char *name;
    bool lose;
    uint32_t late_ms;
};

void PrintTo(const LateCase &c, std::ostream *out)
{
    *out << c.name;
}

class ClockWrapLate : public ScenarioTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(ClockWrapLate, LateWaitsAcrossTheWrapKeepTheGameGoing)
{
    const LateCase &c = GetParam();
    const uint64_t wrap = uint64_t(1) << 32, start = wrap - 1500, end = wrap + 6000;
    // A step may wait for the wait that is late past its mark, and for one more pass.
    const uint64_t longest_gap = 711 + c.late_ms + 1;
    int row_then = 0, game_over_at_end = -1;
    size_t from = 0;
    key(VK_RETURN);
    if (c.lose)
        until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
    act([&] {
        from = mark();
        row_then = current_block.pos[0].y;
        seam::let_waits_pass(true);
        const uint32_t late = c.late_ms;
        seam::late_waits([late](const seam::Wait &) { return late; });
        seam::at(uint32_t(end), [&] {
            game_over_at_end = game_over;
            seam::press_key(VK_ESCAPE);
        });
    });
    then([] { return false; });
    EXPECT_EQ(run_winmain(uint32_t(start)), 0);

    std::vector<uint64_t> steps;
    for (uint32_t t : seam::pages_shown_at())
        steps.push_back(start + uint32_t(t - uint32_t(start)));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LE(steps.front() - start, longest_gap);
    for (size_t i = 1; i < steps.size(); i++) {
        EXPECT_GE(steps[i] - steps[i - 1], 711u) << "a step before its mark";
        EXPECT_LE(steps[i] - steps[i - 1], longest_gap)
            << "no step for " << steps[i] - steps[i - 1] << " ms from "
            << int64_t(steps[i - 1] - wrap) << " ms past the wrap";
    }
    EXPECT_LE(end - steps.back(), longest_gap) << "the steps stopped before the end";
    const std::vector<Entries> shown = frames(from);
    ASSERT_FALSE(shown.empty());
    if (c.lose) {
        EXPECT_EQ(game_over_at_end, 0);
        EXPECT_TRUE(has_text(shown.back(), "High Score Table"));
        EXPECT_FALSE(has_text(shown.back(), "GAME OVER"));
    } else {
        EXPECT_EQ(current_block.pos[0].y, row_then + int(steps.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Wrap, ClockWrapLate,
                         ::testing::Values(LateCase{"Playing25", false, 25},
                                           LateCase{"Lost25", true, 25},
                                           LateCase{"Playing300", false, 300}),
                         [](const ::testing::TestParamInfo<LateCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace

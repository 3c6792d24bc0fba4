// The platform clock returns to 0 after 2^32 ms. Started just below that and
// run across it, the fall timer keeps its period and the game-over display
// still ends after three seconds: with the clock moved by the script, and with
// the loop's own waits moving it.
#include "tests/support/harness.h"
#include "tests/support/scenario_test.h"

#include "game/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const uint64_t wrap_ms = uint64_t(1) << 32;
const long level_1_step_ms = 710 + 1;  // both tests are strict

struct Frame {
    uint64_t at_ms;  // the clock as the game read it, without the wrap
    bool game_over;
};

// Records every frame with the virtual time it was drawn at.
class FrameLog {
public:
    explicit FrameLog(uint64_t start_ms) : now_ms_(start_ms) {}

    void tick()
    {
        collect();
        seam::advance_clock(1);
        now_ms_ += 1;
    }
    void collect()
    {
        reader_.read_new([this](const seam::JournalEntry &e) {
            if (e.call == "TextOutA" && e.what == "GAME OVER")
                game_over_in_frame_ = true;
            if (e.call == "Flip") {
                frames.push_back({now_ms_, game_over_in_frame_});
                game_over_in_frame_ = false;
            }
        });
    }
    uint64_t now_ms() const { return now_ms_; }

    std::vector<Frame> frames;

private:
    uint64_t now_ms_;
    JournalReader reader_;
    bool game_over_in_frame_ = false;
};

void expect_steady_steps(const std::vector<Frame> &frames, size_t from)
{
    for (size_t i = from + 1; i < frames.size(); i++)
        EXPECT_EQ(frames[i].at_ms - frames[i - 1].at_ms, uint64_t(level_1_step_ms))
            << "between timed frames " << i - 1 << " and " << i << ", at " << frames[i].at_ms;
}

}  // namespace

TEST(ClockWrap, TimedFramesKeepTheirPeriodAcrossTheWrap)
{
    TempFolder dir("wrap");
    draw_assets(dir.path());
    const uint64_t start_ms = wrap_ms - 4000;
    FrameLog log(start_ms);
    size_t first_timed = 0;

    int result = run_game(
        dir.path(),
        [&](long call) {
            if (call == 0) {
                seam::press_key(VK_RETURN);
                return;
            }
            if (call == 1) {
                log.collect();
                first_timed = log.frames.size();
            }
            if (log.now_ms() < wrap_ms + 4000)
                log.tick();
            else
                seam::press_key(VK_ESCAPE);
        },
        static_cast<uint32_t>(start_ms));

    EXPECT_EQ(result, 0);
    ASSERT_GE(log.frames.size(), first_timed + 10);
    EXPECT_LT(log.frames[first_timed].at_ms, wrap_ms);
    EXPECT_GT(log.frames.back().at_ms, wrap_ms + 3000);
    expect_steady_steps(log.frames, first_timed);
}

TEST(ClockWrap, GameOverDisplayEndsAfterThreeSecondsAcrossTheWrap)
{
    TempFolder dir("wrap-over");
    draw_assets(dir.path());
    const uint64_t start_ms = wrap_ms - 1500;
    FrameLog log(start_ms);
    uint64_t lost_at_ms = 0;
    size_t lost_frame = 0;

    int result = run_game(
        dir.path(),
        [&](long call) {
            log.collect();
            if (call == 0) {
                seam::press_key(VK_RETURN);
            } else if (lost_at_ms == 0 && !log.frames.empty() && log.frames.back().game_over) {
                lost_at_ms = log.now_ms();
                lost_frame = log.frames.size() - 1;
                log.tick();
            } else if (lost_at_ms == 0) {
                // Drop the pieces straight down until the well is full; the
                // clock stands still meanwhile.
                seam::press_key(VK_DOWN);
            } else if (log.now_ms() < lost_at_ms + 6000) {
                log.tick();
            } else {
                seam::press_key(VK_ESCAPE);
            }
        },
        static_cast<uint32_t>(start_ms), 200000);

    EXPECT_EQ(result, 0);
    ASSERT_NE(lost_at_ms, 0u) << "the game was never lost";
    ASSERT_LT(lost_at_ms, wrap_ms);
    size_t first_after = lost_frame + 1;
    while (first_after < log.frames.size() && log.frames[first_after].game_over)
        first_after++;
    ASSERT_LT(first_after, log.frames.size()) << "the game-over display never ended";
    const uint64_t ended_ms = log.frames[first_after].at_ms;
    EXPECT_GT(ended_ms, wrap_ms);
    EXPECT_GT(ended_ms, lost_at_ms + 3000);
    EXPECT_LE(ended_ms, lost_at_ms + 3000 + level_1_step_ms + 2);
    // The frames after the loss are the timed ones, one period apart.
    expect_steady_steps(log.frames, lost_frame + 1);
}

// The waits are worked out across the wrap too: each one stops short of the
// next due reading, the steps come 711 ms apart on the wrapping clock, and the
// display of a game lost 1.5 s before the wrap ends 3 s later, after it.
class ClockWrapWithWaits : public ScenarioTest {};

TEST_F(ClockWrapWithWaits, StepsAndTheDisplayKeepTheirReadingsAcrossTheWrap)
{
    const uint32_t start = uint32_t(0) - 1500u;
    // Milliseconds since the start, on the wrapping clock.
    auto since_start = [start](uint32_t t) { return uint32_t(t - start); };
    struct Pass {
        uint32_t since_ms;
        int game_over;
    };
    std::vector<Pass> passes;
    key(VK_RETURN);
    until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
    act([start] {
        seam::let_waits_pass(true);
        seam::at(start + 6000, [] { seam::press_key(VK_ESCAPE); });
    });
    then([&] {
        passes.push_back({since_start(timeGetTime()), game_over});
        return false;
    });
    EXPECT_EQ(run_winmain(start), 0);

    std::vector<uint32_t> steps;
    for (uint32_t t : seam::pages_shown_at())
        steps.push_back(since_start(t));
    std::vector<uint32_t> expected;
    for (uint32_t t = 1; t < 6000; t += uint32_t(level_1_step_ms))
        expected.push_back(t);
    EXPECT_EQ(steps, expected);

    ASSERT_FALSE(passes.empty());
    EXPECT_GT(passes.back().since_ms, 3001u);
    for (const Pass &p : passes)
        if (p.since_ms > 0) {
            EXPECT_EQ(p.game_over, p.since_ms <= 3001 ? 1 : 0) << p.since_ms << " ms after the start";
        }
    // No wait sleeps through a reading at which something is due.
    expected.push_back(3001);
    for (const seam::Wait &w : seam::waits())
        for (uint32_t due : expected) {
            const uint32_t from = since_start(w.at_ms);
            EXPECT_FALSE(from < due && from + std::max<uint32_t>(w.timeout_ms, 1) > due)
                << "the wait " << from << " ms after the start, for " << w.timeout_ms << " ms, passes " << due;
        }
}

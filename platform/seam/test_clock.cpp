// The seam's clock and waits: a virtual clock that only tests and passing waits move,
// the events scheduled in the waits, and the idle hook.
#include "platform/backend.h"
#include "platform/layer/win32_extra.h"
#include "platform/seam/state.h"
#include "platform/seam/test_backend.h"
#include "platform/testing.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int64_t NS_PER_MS = 1000000;

struct Scheduled {
    uint32_t at_ms;
    std::function<void()> what;
};

// virtual_ms: the reading timeGetTime gives; run_ms: the same clock counted on past 2^32
// for the backend's nanoseconds (a clock set back is one that went round). scheduled: by
// time, the earlier-scheduled first at equal times. waiting, wait_end_ms, long_wait: the
// wait under way, where it ends, and whether it runs everything scheduled.
#define TEST_CLOCK_STATE(X)                                             \
    X(uint32_t, virtual_ms, , 0)                                        \
    X(int64_t, run_ms, , 0)                                             \
    X(bool, waits_pass, , false)                                        \
    X(std::function<uint32_t(const seam::Wait &)>, wait_lateness, , {}) \
    X(std::vector<seam::Wait>, waits_seen, , {})                        \
    X(std::vector<Scheduled>, scheduled, , {})                          \
    X(std::function<void()>, idle_hook, , {})                           \
    X(bool, in_idle_hook, , false)                                      \
    X(bool, waiting, , false)                                           \
    X(uint32_t, wait_end_ms, , 0)                                       \
    X(bool, long_wait, , false)
TEST_CLOCK_STATE(STATE_DEFINE)

void move_clock_to(uint32_t ms)
{
    run_ms += (uint32_t)(ms - virtual_ms);
    virtual_ms = ms;
}

// The timeout the wait was given: its deadline from now, in whole milliseconds.
uint32_t timeout_of(int64_t deadline_ns)
{
    if (deadline_ns == backend::NO_DEADLINE)
        return INFINITE;
    const int64_t left_ns = deadline_ns - run_ms * NS_PER_MS;
    return left_ns <= 0 ? 0 : (uint32_t)(left_ns / NS_PER_MS);
}

void begin_wait(int64_t deadline_ns)
{
    const seam::Wait wait{virtual_ms, timeout_of(deadline_ns)};
    waits_seen.push_back(wait);
    // A zero wait stands for one pass of polling, which takes a millisecond of the clock;
    // INFINITE with nothing scheduled would never end: the clock moves on all the same.
    const bool timed = wait.timeout_ms != 0 && wait.timeout_ms != INFINITE;
    uint64_t length_ms = timed ? wait.timeout_ms : 1;
    if (timed && wait_lateness)
        length_ms += wait_lateness(wait);
    wait_end_ms = virtual_ms + (uint32_t)length_ms;
    // Half the clock's range or more: everything scheduled is due within it. Compared
    // as a difference, the end would seem to lie behind the clock.
    long_wait = length_ms >= 0x80000000u;
    waiting = true;
}

}  // namespace

namespace backend {

int64_t monotonic_ns()
{
    return run_ms * NS_PER_MS;
}

// Each sleep runs the next event scheduled within the wait, at its time; the layer then
// looks whether it ends the wait, and sleeps on if not.
bool wait_for_event(int64_t deadline_ns, bool first)
{
    if (!waits_pass)
        return false;
    if (first)
        begin_wait(deadline_ns);
    if (!waiting)
        return false;
    if (!scheduled.empty() &&
        (long_wait || (int32_t)(scheduled.front().at_ms - wait_end_ms) <= 0)) {
        const Scheduled next = scheduled.front();
        scheduled.erase(scheduled.begin());
        if ((int32_t)(next.at_ms - virtual_ms) > 0)
            move_clock_to(next.at_ms);
        next.what();
        return true;
    }
    move_clock_to(wait_end_ms);
    waiting = false;
    return false;
}

bool idle()
{
    if (!idle_hook || in_idle_hook)
        return false;
    // The hook may replace itself; run a copy.
    std::function<void()> hook = idle_hook;
    in_idle_hook = true;
    hook();
    in_idle_hook = false;
    return true;
}

}  // namespace backend

namespace seam::test_backend {

void start_clock(uint32_t start_ms)
{
    virtual_ms = start_ms;
    run_ms = start_ms;
}

uint32_t now_ms()
{
    return virtual_ms;
}

bool waits_passing()
{
    return waits_pass;
}

}  // namespace seam::test_backend

namespace seam {

void set_clock(uint32_t now_ms)
{
    move_clock_to(now_ms);
}

void advance_clock(uint32_t ms)
{
    move_clock_to(virtual_ms + ms);
}

void on_idle(std::function<void()> hook)
{
    idle_hook = std::move(hook);
}

void let_waits_pass(bool on)
{
    waits_pass = on;
}

void late_waits(std::function<uint32_t(const Wait &)> how_late)
{
    wait_lateness = std::move(how_late);
}

void at(uint32_t at_ms, std::function<void()> what)
{
    auto later = std::upper_bound(
        scheduled.begin(), scheduled.end(), at_ms, [](uint32_t t, const Scheduled &s) {
            return (int32_t)(t - s.at_ms) < 0;
        });
    scheduled.insert(later, Scheduled{at_ms, std::move(what)});
}

const std::vector<Wait> &waits()
{
    return waits_seen;
}

STATE_OF_FILE(test_clock, TEST_CLOCK_STATE)

}  // namespace seam

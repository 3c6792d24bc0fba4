/*
 * Both questions go through the seam's noted waits and compare unsigned distances from a starting
 * reading, so the clock's wrap needs no case of its own.
 */
#include "tests/support/waits.h"

#include "platform/testing.h"

std::vector<uint32_t> waits_between(uint32_t from_ms, uint32_t to_ms)
{
    std::vector<uint32_t> asked;
    // From 4294967290 to 10 the span is 16: a wait at 4 lies 10 in and counts, one at 10 does not.
    for (const seam::Wait &w : seam::waits())
        if (uint32_t(w.at_ms - from_ms) < uint32_t(to_ms - from_ms))
            asked.push_back(w.timeout_ms);
    return asked;
}

std::vector<std::string> waits_passing(const std::vector<uint32_t> &due_ms)
{
    std::vector<std::string> out;
    for (const seam::Wait &w : seam::waits())
        for (uint32_t due : due_ms) {
            // It wakes at at_ms + timeout_ms, which the next pass reads, and
            // sleeps through the readings strictly between.
            const uint32_t into = due - w.at_ms;
            // For a wait at 100 for 50 ms, due 120 gives 20 and is passed; due 90 wraps to
            // 4294967286, too far to count.
            if (into > 0 && into < w.timeout_ms)
                out.push_back("the wait at " + std::to_string(w.at_ms) + " for " +
                              std::to_string(w.timeout_ms) + " ms passes " + std::to_string(due));
        }
    return out;
}

// WinMain itself, start to finish, on a fresh test seam.
#include "tests/support/harness.h"

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

int run_winmain_on_seam(const std::function<void()> &at_idle, uint32_t start_ms, long max_idle,
                        const std::function<void()> &after_reset, const char *command_line)
{
    fresh_process_state();
    seam::reset(start_ms);
    if (after_reset)
        after_reset();
    long calls = 0;
    seam::on_idle([&] {
        if (calls == max_idle) {
            ADD_FAILURE() << "the run was still going after " << max_idle << " idle moments";
            calls++;
        }
        // Closing until it takes: the close goes through the queue first.
        if (calls > max_idle) {
            seam::request_close();
            return;
        }
        calls++;
        at_idle();
    });
    std::string line = command_line;
    int result = WinMain(reinterpret_cast<HINSTANCE>(1), nullptr, line.data(), SW_SHOWNORMAL);
    seam::on_idle(nullptr);
    return result;
}

const std::vector<KnownSeed> &known_seeds()
{
    // Found once by seeding the generator with 1, 2, 3, ... and drawing.
    static const std::vector<KnownSeed> seeds = {
        {135528, {0, 0, 0, 0, 0, 1}},  // five squares, then the straight
        {1278, {1, 4, 6, 2}},
        {1093, {2, 5, 3}},
    };
    return seeds;
}

uint32_t seed_for_pieces(std::initializer_list<int> pieces)
{
    for (const KnownSeed &known : known_seeds())
        if (known.pieces.size() >= pieces.size() &&
            std::equal(pieces.begin(), pieces.end(), known.pieces.begin()))
            return known.seed;
    ADD_FAILURE()
        << "no known seed draws those pieces: add one to known_seeds in tests/support/run.cpp";
    return 1;
}

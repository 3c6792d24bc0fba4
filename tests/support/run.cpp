// WinMain itself, start to finish, on a fresh test seam.
#include "tests/support/harness.h"

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdlib>

int run_program(const IdleScript &script, uint32_t start_ms, long max_idle,
                const std::function<void()> &after_reset)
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
        script(calls++);
    });
    int result = WinMain(reinterpret_cast<HINSTANCE>(1), nullptr, const_cast<char *>(""), SW_SHOWNORMAL);
    seam::on_idle(nullptr);
    return result;
}

int run_game(const fs::path &dir, const IdleScript &script, uint32_t start_ms, long max_idle)
{
    InFolder in(dir);
    return run_program(script, start_ms, max_idle);
}

unsigned int seed_for_pieces(std::initializer_list<int> pieces)
{
    for (unsigned int s = 1; s < 10000000; s++) {
        srand(s);
        bool ok = true;
        for (int p : pieces)
            if (rand() % 7 != p) {
                ok = false;
                break;
            }
        if (ok)
            return s;
    }
    ADD_FAILURE() << "no seed gives those pieces";
    return 1;
}

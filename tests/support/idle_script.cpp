// Counted idle scripts, over the same engine as ScenarioTest.
#include "tests/support/idle_script.h"

#include "tests/support/harness.h"

int run_game(const fs::path &dir, const IdleScript &script, uint32_t start_ms, long max_idle)
{
    InFolder in(dir);
    long calls = 0;
    return run_winmain_on_seam([&] { script(calls++); }, start_ms, max_idle, nullptr);
}

// The program's only scheduler: every waiting message first; when none waits,
// the game-over countdown and the fall timer.
#include "app/main_loop.h"

#include "game/state.h"
#include "render/frame.h"

#include <cstdint>

int game_over_counting = 0;

static const DWORD game_over_display_ms = 3000;

DWORD fall_period_ms(int level)
{
    return static_cast<DWORD>(775 - 65 * level);
}

// The platform clock returns to 0 after 2^32 ms (about 49.7 days). Every
// reading is turned into a count that keeps growing, so the marks set before
// a wrap still lie ahead of the readings after it.
static DWORD clock_last_ms;
static uint64_t clock_run_ms;

static double start_clock_ms()
{
    clock_last_ms = timeGetTime();
    clock_run_ms = clock_last_ms;
    return static_cast<double>(clock_run_ms);
}

static double read_clock_ms()
{
    DWORD now_ms = timeGetTime();
    clock_run_ms += static_cast<DWORD>(now_ms - clock_last_ms);
    clock_last_ms = now_ms;
    return static_cast<double>(clock_run_ms);
}

static void idle_pass(double *frame_next_time, double *till_not_game_over)
{
    double cur_time = read_clock_ms();
    DWORD frame_time_count = fall_period_ms(level);

    // Read the clock afresh so that this same pass cannot end the countdown.
    if (game_over == 1 && game_over_counting == 0) {
        game_over_counting = 1;
        *till_not_game_over = read_clock_ms() + game_over_display_ms;
    }
    // Lowering the flag draws nothing; the table shows at the next frame step.
    if (cur_time > *till_not_game_over) {
        game_over_counting = 0;
        game_over = 0;
    }
    // Counted from this pass's reading: a late step delays the later ones,
    // and the period was worked out before the step could change the level.
    if (cur_time > *frame_next_time) {
        render_frame();
        *frame_next_time = cur_time + frame_time_count;
    }
}

int run_main_loop()
{
    int notDone = 1;
    MSG msg = {};
    double frame_next_time = start_clock_ms();
    double till_not_game_over = 0.0;

    while (notDone) {
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                notDone = 0;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            idle_pass(&frame_next_time, &till_not_game_over);
        }
    }
    return static_cast<int>(msg.wParam);
}

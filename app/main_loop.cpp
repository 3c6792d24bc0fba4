// The program's only scheduler: every waiting message first; when none waits,
// the game-over countdown and the fall timer; then a wait until the next of
// them is due or a message comes.
#include "app/main_loop.h"

#include "app/state.h"

#include "game/state.h"
#include "platform/message_wait.h"
#include "render/frame.h"

#include <cstdint>

static const DWORD game_over_display_ms = 3000;

DWORD fall_period_ms(int level)
{
    return static_cast<DWORD>(775 - 65 * level);
}

int game_over_countdown_running()
{
    return game_over_counting;
}

// The platform clock returns to 0 after 2^32 ms (about 49.7 days). Every
// reading is turned into a count that keeps growing, so the marks set before
// a wrap still lie ahead of the readings after it.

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
        end_game_over();
    }
    // Counted from this pass's reading: a late step delays the later ones,
    // and the period was worked out before the step could change the level.
    if (cur_time > *frame_next_time) {
        render_frame();
        *frame_next_time = cur_time + frame_time_count;
    }
}

// How long the loop may wait after an idle pass, from now_ms: until the first
// reading that fires the fall timer or ends the countdown. Both tests are
// strict, so a mark m fires at the reading m + 1. The wait ends at that
// reading itself, not short of it: nothing is polled.
static DWORD wait_before_next_due(double frame_next_time, double till_not_game_over, double now_ms)
{
    // A game lost in the step just run starts its countdown at the next pass.
    if (game_over == 1 && game_over_counting == 0)
        return 0;
    double due = frame_next_time + 1;
    if (game_over_counting == 1 && till_not_game_over + 1 < due)
        due = till_not_game_over + 1;
    double left_ms = due - now_ms;
    return left_ms > 0 ? static_cast<DWORD>(left_ms) : 0;
}

// Nothing is due before the wait ends, unless a message comes, which ends it;
// a zero wait only looks. The clock is read just before, as the wait counts
// from that reading.
static void wait_for_next_due(double frame_next_time, double till_not_game_over)
{
    wait_for_message(wait_before_next_due(frame_next_time, till_not_game_over, read_clock_ms()));
}

int run_main_loop()
{
    int notDone = 1;
    MSG msg = {};
    double frame_next_time = start_clock_ms();
    double till_not_game_over = 0.0;

    // Without it the clock on Windows moves in 15.6 ms steps, and so do the
    // waits where no high-resolution timer can be had.
    timeBeginPeriod(1);
    while (notDone) {
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                notDone = 0;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            idle_pass(&frame_next_time, &till_not_game_over);
            wait_for_next_due(frame_next_time, till_not_game_over);
        }
    }
    timeEndPeriod(1);
    return static_cast<int>(msg.wParam);
}

// The program's only scheduler: every waiting message first; when none waits,
// the game-over countdown and the fall timer; then a wait until the next of
// them is due or a message comes.
#include "app/main_loop.h"

#include "app/state.h"

#include "game/state.h"
#include "render/frame.h"

#include <cstdint>

static const DWORD game_over_display_ms = 3000;

// How late this run's timed waits have come back, in clock readings past the
// time asked: a running mean and a running mean deviation, as a network
// stack learns a round trip (gains 1/8 and 1/4). A wait stops short of a due
// reading by the mean and four deviations, and the loop polls the rest, so a
// step runs at its exact reading: on an idle machine a millisecond or two of
// polling, on a busy one (where waits may wake tens of milliseconds late) as
// much as it takes. The last few dozen waits count most: a busy spell is
// forgotten within half a minute or so of its end.

// Before any wait has come back; a reading may tick just after a wait began;
// and past this much, polling costs more than a rare late step.
static const double first_wait_margin_ms = 10;
static const double least_wait_margin_ms = 1;
static const double most_wait_margin_ms = 60;
static const DWORD fine_wait_margin_ms = 2;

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

static void note_wait_lateness(double late_ms)
{
    if (late_ms < 0)
        late_ms = 0;
    if (wait_came_back == 0) {
        wait_came_back = 1;
        wait_late_mean_ms = late_ms;
        wait_late_spread_ms = late_ms / 2;
        return;
    }
    double off_ms = late_ms - wait_late_mean_ms;
    if (off_ms < 0)
        off_ms = -off_ms;
    wait_late_spread_ms += (off_ms - wait_late_spread_ms) / 4;
    wait_late_mean_ms += (late_ms - wait_late_mean_ms) / 8;
}

// To the nearest millisecond: four deviations are headroom enough.
static DWORD wait_margin_ms()
{
    double margin_ms =
        wait_came_back == 0 ? first_wait_margin_ms : wait_late_mean_ms + 4 * wait_late_spread_ms;
    if (margin_ms < least_wait_margin_ms)
        margin_ms = least_wait_margin_ms;
    if (margin_ms > most_wait_margin_ms)
        margin_ms = most_wait_margin_ms;
    return static_cast<DWORD>(margin_ms + 0.5);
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

// How long the loop may wait after an idle pass, from now_ms: until the
// learnt margin before the first reading that fires the fall timer or ends the
// countdown. Both tests are strict, so a mark m fires at the reading m + 1.
// Within the margin, where waits usually come back on time and only now and
// then late, a short wait brings the loop to fine_wait_margin_ms before the
// reading: a thread that spins for long on a busy machine is put behind the
// others, one that sleeps is not.
static DWORD wait_before_next_due(double frame_next_time, double till_not_game_over, double now_ms)
{
    // A game lost in the step just run starts its countdown at the next pass.
    if (game_over == 1 && game_over_counting == 0)
        return 0;
    double due = frame_next_time + 1;
    if (game_over_counting == 1 && till_not_game_over + 1 < due)
        due = till_not_game_over + 1;
    double left_ms = due - now_ms;
    DWORD margin_ms = wait_margin_ms();
    if (left_ms > margin_ms)
        return static_cast<DWORD>(left_ms) - margin_ms;
    if (wait_came_back == 1 && wait_late_mean_ms < fine_wait_margin_ms &&
        left_ms > fine_wait_margin_ms + 1)
        return static_cast<DWORD>(left_ms) - fine_wait_margin_ms;
    return 0;
}

// Nothing is due before the wait ends, unless a message comes, which ends it;
// a zero wait only looks. A wait that ran its time tells how late it woke.
static void wait_for_next_due(double frame_next_time, double till_not_game_over)
{
    double asked_at_ms = read_clock_ms();
    DWORD wait_ms = wait_before_next_due(frame_next_time, till_not_game_over, asked_at_ms);
    DWORD woke = MsgWaitForMultipleObjectsEx(0, NULL, wait_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (wait_ms > 0 && woke == WAIT_TIMEOUT)
        note_wait_lateness(read_clock_ms() - (asked_at_ms + wait_ms));
}

int run_main_loop()
{
    int notDone = 1;
    MSG msg = {};
    double frame_next_time = start_clock_ms();
    double till_not_game_over = 0.0;

    // Without it a wait on Windows wakes only in 15.6 ms steps.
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

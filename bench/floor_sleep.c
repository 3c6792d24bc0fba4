/* The floor the game's fall lateness is set beside: a plain timed sleep to an
 * absolute deadline, at level 10's period, under the same load as the game.
 *   floor_sleep STEPS PERIOD_MS
 * Sleeps to each deadline a period after the one before (clock_nanosleep on
 * CLOCK_MONOTONIC) and prints each wake's lateness in milliseconds, a line
 * each, when all are done. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { MOST_STEPS = 100000 };

static long long now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static double late_ms[MOST_STEPS];

int main(int argc, char **argv)
{
    int steps = argc > 1 ? atoi(argv[1]) : 0;
    long long period_ns = argc > 2 ? atoll(argv[2]) * 1000000LL : 0;
    if (steps <= 0 || steps > MOST_STEPS || period_ns <= 0) {
        fprintf(stderr, "usage: floor_sleep STEPS PERIOD_MS\n");
        return 2;
    }
    long long due = now_ns();
    for (int i = 0; i < steps; i++) {
        due += period_ns;
        struct timespec at = {(time_t)(due / 1000000000LL), (long)(due % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, NULL) != 0) {
        }
        late_ms[i] = (double)(now_ns() - due) / 1e6;
    }
    for (int i = 0; i < steps; i++)
        printf("%.3f\n", late_ms[i]);
    return 0;
}

// The program's only scheduler: messages first, then the fall timer and the
// game-over countdown.
#ifndef BLOKFALL_APP_MAIN_LOOP_H
#define BLOKFALL_APP_MAIN_LOOP_H

#include "platform/win32.h"

extern int game_over_counting;

// Fall period at a level: 775 - 65 * level.
DWORD fall_period_ms(int level);
// Runs until the quit message; returns its wParam. Called by WinMain after Init.
int run_main_loop();

#endif

// The program's only scheduler: messages first, then the fall timer and the
// game-over countdown, waiting in between.
#ifndef BLOKFALL_APP_MAIN_LOOP_H
#define BLOKFALL_APP_MAIN_LOOP_H

#include "platform/win32.h"

// Fall period at a level: 775 - 65 * level.
DWORD fall_period_ms(int level);
// Runs until the quit message; returns its wParam. Called by WinMain after Init.
int run_main_loop();
// 1 while a game-over countdown runs. For tests: the game never asks.
int game_over_countdown_running();

#endif

// The meaning of every key. Called by WindowProc for each WM_KEYDOWN.
#ifndef BLOKFALL_GAME_KEY_COMMANDS_H
#define BLOKFALL_GAME_KEY_COMMANDS_H

#include "platform/win32.h"

// Handles one key-down message of the game's window by its virtual-key code.
void key_command(HWND hWnd, WPARAM key);

#endif

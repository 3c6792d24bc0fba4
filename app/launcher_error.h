// The installed launcher's failures, told the way the game tells its own.
#ifndef BLOKFALL_APP_LAUNCHER_ERROR_H
#define BLOKFALL_APP_LAUNCHER_ERROR_H

// 1 when the launcher could not make or fill the player's data folder and
// left its reason in BLOKFALL_LAUNCHER_ERROR: the reason is then shown in the
// game's message box. 0 when there is none.
int show_launcher_error();

#endif

// Every variable of app/: the key guard, the main loop's countdown and its clock.
#ifndef BLOKFALL_APP_STATE_H
#define BLOKFALL_APP_STATE_H

#include "platform/win32.h"

#include <cstdint>

// Every variable of app/, once: type, name, dimensions, value at program
// start. The declarations below, the definitions, reset_app_state and the
// reset test are all made from this list, so none can be left out of one.
#define APP_STATE(X)                                                           \
    /* 1 from a finished start-up until Cleanup. Keys may arrive while     */  \
    /* start-up still runs (creation and showing deliver messages at once) */  \
    /* and, after a failed start, while the message box pumps the window's  */ \
    /* messages: a key command then would draw on released surfaces or     */  \
    /* save a half-loaded table.                                            */ \
    X(int, keys_live, , 0)                                                     \
    /* The mode the command line asks to start in: 1 the window, 0 the    */   \
    /* full screen, -1 none asked (BLOKFALL_WINDOWED decides).              */ \
    X(int, window_asked, , -1)                                                 \
    /* 1 while a game-over countdown runs; only the main loop writes it.    */ \
    X(int, game_over_counting, , 0)                                            \
    /* The clock as last read, and the count that keeps growing across its */  \
    /* wrap (main_loop.cpp).                                                */ \
    X(DWORD, clock_last_ms, , 0)                                               \
    X(uint64_t, clock_run_ms, , 0)

#define DECLARE_APP_VARIABLE(type, name, dims, start) extern type name dims;
APP_STATE(DECLARE_APP_VARIABLE)
#undef DECLARE_APP_VARIABLE

// Every variable of the list back to its value at program start, so that the
// tests can run the game again in the same process.
void reset_app_state();

#endif

// The program's entry: start-up, then the main loop.
#include "app/main_loop.h"
#include "app/startup.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    // run_main_loop sets its own start state when it begins: notDone 1 and
    // the countdown's mark at 0.0, already past, so its first idle pass lowers
    // game_over_counting and game_over, both still 0 from program start.
    // Init reads none of them, so setting them after it changes nothing.
    if (!Init(hInstance, nCmdShow)) {
        Cleanup();
        return 0;
    }
    return run_main_loop();
}

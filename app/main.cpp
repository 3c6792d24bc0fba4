// The program's entry: start-up, then the main loop.
#include "app/main_loop.h"
#include "app/startup.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    // The loop's start state (notDone 1, no countdown) is set by
    // run_main_loop itself when it begins.
    if (!Init(hInstance, nCmdShow)) {
        Cleanup();
        return 0;
    }
    return run_main_loop();
}

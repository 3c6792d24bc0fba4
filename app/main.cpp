// The program's entry: start-up, then the main loop.
#include "app/main_loop.h"
#include "app/startup.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    // A failed start-up shows its message and ends with 0, like a normal end.
    if (!Init(hInstance, nCmdShow)) {
        Cleanup();
        return 0;
    }
    return run_main_loop();
}

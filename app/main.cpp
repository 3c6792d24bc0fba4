// The program's entry: the command line, start-up, then the main loop.
#include "app/command_line.h"
#include "app/launcher_error.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/state.h"

#include <cstddef>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    const char *refused = NULL;
    int refused_length = 0;
    const int command = read_command_line(lpCmdLine, &window_asked, &refused, &refused_length);
    // Help, the version or a wrong word: nothing starts, no window, no file.
    if (command != COMMAND_PLAY)
        return answer_command_line(command, refused, refused_length);
    // The launcher's own failure is no end of the game's: 1, not 0.
    if (show_launcher_error())
        return 1;

    // A failed start-up shows its message and ends with 0, like a normal end.
    if (!Init(hInstance, nCmdShow)) {
        Cleanup();
        return 0;
    }
    return run_main_loop();
}

/* switcher CLASS MILLISECONDS: what a player's Alt+Tab away and back does to a
 * full-screen game, from inside Wine: a window of its own takes the
 * foreground (the game loses the display), stays that long, goes, and the
 * window of that class is restored and brought to the front again. Exits 0,
 * or 1 when no such window exists. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

static void pump(int ms)
{
    MSG msg;
    for (int i = 0; i < ms / 10; i++) {
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: switcher CLASS MILLISECONDS\n");
        return 2;
    }
    HWND game = FindWindowA(argv[1], NULL);
    if (game == NULL) {
        fprintf(stderr, "switcher: no window of class %s\n", argv[1]);
        return 1;
    }
    HWND other = CreateWindowExA(0,
                                 "STATIC",
                                 "switcher",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 10,
                                 10,
                                 300,
                                 200,
                                 NULL,
                                 NULL,
                                 GetModuleHandleA(NULL),
                                 NULL);
    SetForegroundWindow(other);
    pump(atoi(argv[2]));
    DestroyWindow(other);
    ShowWindow(game, SW_RESTORE);
    SetForegroundWindow(game);
    pump(200);
    printf("switched away and back\n");
    return 0;
}

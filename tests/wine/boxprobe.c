/* boxprobe CAPTION SECONDS: waits for a message box with that caption and
 * prints the class and text of each of its controls, one a line. Exits 0 once
 * one is found and active, 1 if none shows in time. It runs under Wine beside
 * the game: in Wine's virtual desktop the box is no X window of its own, so the
 * X side cannot find it by name. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

static BOOL CALLBACK print_control(HWND hWnd, LPARAM lParam)
{
    char cls[64], text[256];
    (void)lParam;
    GetClassNameA(hWnd, cls, sizeof cls);
    GetWindowTextA(hWnd, text, sizeof text);
    printf("%s: %s\n", cls, text);
    return TRUE;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: boxprobe CAPTION SECONDS\n");
        return 2;
    }
    int tries = atoi(argv[2]) * 10;
    for (int i = 0; i < tries; i++) {
        /* #32770 is the class of dialog boxes, message boxes among them. */
        HWND box = FindWindowA("#32770", argv[1]);
        /* Only once it is the active window does the box take the key the
         * test presses next: found a moment earlier, the key went elsewhere. */
        if (box != NULL && GetForegroundWindow() == box) {
            printf("caption: %s\n", argv[1]);
            EnumChildWindows(box, print_control, 0);
            fflush(stdout);
            return 0;
        }
        Sleep(100);
    }
    fprintf(stderr, "boxprobe: no message box captioned %s\n", argv[1]);
    return 1;
}

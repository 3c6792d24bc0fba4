// Start-up, the window procedure and shutdown.
#include "app/startup.h"

#include "app/state.h"

#include "app/main_loop.h"
#include "app/mode_switch.h"
#include "errors/messages.h"
#include "game/chance.h"
#include "game/key_commands.h"
#include "game/life_cycle.h"
#include "game/state.h"
#include "render/display.h"
#include "render/display_modes.h"
#include "render/frame.h"
#include "scores/file.h"

#include <cstddef>

static const char szClass[9] = "Blokfall";
const char szCaption[9] = "Blokfall";

// Bit 30 of a key message's lParam: the key was already down, so this is a repeat.
static const WORD key_was_down = 0x4000;

int init_game()
{
    if (!load_hiscores())
        return 0;
    seed_chance(chance_seed_at_start());
    if (!load_images())
        return 0;
    clear_grid();
    fill_start_block();
    render_frame();
    return 1;
}

int Init(HINSTANCE hInstance, int nCmdShow)
{
    WNDCLASS wc;
    HWND hWnd;
    DWORD style;
    RECT place;

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 4;
    wc.hInstance = hInstance;
    // The .exe's own icon (resource 1), so the title bar and the task switcher
    // show the game's icon rather than a generic one; Windows takes the small
    // icon from the same resource. A deliberate change from the design's none.
    wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(1));
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = NULL;
    wc.lpszClassName = szClass;
    if (!RegisterClassA(&wc)) {
        set_error_message(Err_Reg_Class);
        return 0;
    }

    // An option on the command line wins over the setting.
    choose_display_mode(window_asked >= 0 ? window_asked : windowed_at_start());
    window_for_mode(&style, &place);
    hWnd = CreateWindowExA(0,
                           szClass,
                           szCaption,
                           style,
                           place.left,
                           place.top,
                           place.right - place.left,
                           place.bottom - place.top,
                           NULL,
                           NULL,
                           hInstance,
                           NULL);
    if (!hWnd) {
        set_error_message(Err_Create_Win);
        return 0;
    }
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);

    if (!init_display(hWnd))
        return 0;
    if (!init_game())
        return 0;
    keys_live = 1;
    return 1;
}

LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_DESTROY:
        // After a failed start WinMain's own Cleanup is the one that runs.
        if (keys_live)
            Cleanup();
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        if (keys_live)
            key_command(hWnd, wParam);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_SYSKEYDOWN:
        // Alt+Enter is the game's own; F10 and the other Alt keys take the
        // default course. A held Enter's repeats do not switch back and forth.
        if (keys_live && wParam == VK_RETURN && (HIWORD(lParam) & KF_ALTDOWN) &&
            !(HIWORD(lParam) & key_was_down)) {
            switch_display_mode(hWnd);
            return 0;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_SYSCHAR:
        // Windows turns that Alt+Enter into a character too, which the default
        // course would answer with a beep at every switch.
        if (wParam == '\r')
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_SYSCOMMAND:
        // The keyboard's way into the system menu (a lone Alt, F10, Alt+Space, and
        // the Alt up after our own Alt+Enter) would keep the game waiting in the
        // menu loop until the next key: no fall, no keys. The mouse's way to the
        // bordered window's menu keeps the default course.
        if ((wParam & 0xFFF0) == SC_KEYMENU)
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_PAINT:
        // In the window the desktop may paint over us: show the last frame
        // again, without a frame step, which would move the game.
        if (keys_live && windowed && lpDDSBack != NULL) {
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            present_frame();
            EndPaint(hWnd, &ps);
            return 0;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

void Cleanup()
{
    keys_live = 0;
    release_display();
    if (ErrStr != NULL) {
        MessageBoxA(NULL, ErrStr, szCaption, MB_OK);
        set_error_message(NULL);
    }
}

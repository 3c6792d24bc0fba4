// The window's shape in each display mode, and the sequence of Alt+Enter's switch.
#include "app/mode_switch.h"

#include "render/display_modes.h"
#include "render/frame.h"

static const DWORD bordered_style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

// The client area 640 x 480 times the largest whole number that fits the
// desktop's work area, border included, and centred in it; the whole work area
// where not even 1x fits.
static void bordered_window_rect(RECT *place)
{
    RECT work;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        work.left = 0;
        work.top = 0;
        work.right = GetSystemMetrics(SM_CXSCREEN);
        work.bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    // The border's own size: what it adds around an empty client area.
    RECT border = {0, 0, 0, 0};
    AdjustWindowRectEx(&border, bordered_style, 0, 0);  // no menu
    LONG border_width = border.right - border.left;
    LONG border_height = border.bottom - border.top;
    LONG work_width = work.right - work.left;
    LONG work_height = work.bottom - work.top;

    // Whole multiples only, so every pixel of the frame is the same size.
    LONG scale_x = (work_width - border_width) / 640;
    LONG scale_y = (work_height - border_height) / 480;
    LONG scale = scale_x < scale_y ? scale_x : scale_y;
    if (scale < 1) {
        // A desktop too small for even 1x: the whole work area rather than a
        // window hanging off the screen; the frame is shown scaled down in it,
        // 4:3 kept, between black bars.
        *place = work;
        return;
    }
    LONG width = 640 * scale + border_width;
    LONG height = 480 * scale + border_height;
    LONG left = work.left + (work_width - width) / 2;
    LONG top = work.top + (work_height - height) / 2;
    place->left = left > work.left ? left : work.left;
    place->top = top > work.top ? top : work.top;
    place->right = place->left + width;
    place->bottom = place->top + height;
}

void window_for_mode(DWORD *style, RECT *place)
{
    if (windowed) {
        *style = bordered_style;
        bordered_window_rect(place);
        return;
    }
    // The full screen's window covers the screen as it is before the display
    // mode changes.
    *style = WS_POPUP | WS_VISIBLE;
    place->left = 0;
    place->top = 0;
    place->right = GetSystemMetrics(SM_CXSCREEN);
    place->bottom = GetSystemMetrics(SM_CYSCREEN);
}

static void shape_window(HWND hWnd)
{
    DWORD style;
    RECT place;
    window_for_mode(&style, &place);
    SetWindowLongA(hWnd, GWL_STYLE, (LONG)style);
    SetWindowPos(hWnd,
                 HWND_TOP,
                 place.left,
                 place.top,
                 place.right - place.left,
                 place.bottom - place.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void switch_display_mode(HWND hWnd)
{
    choose_display_mode(!windowed);
    shape_window(hWnd);
    if (!set_up_display_again(hWnd)) {
        choose_display_mode(!windowed);
        shape_window(hWnd);
        // Not even that: no display for now; each frame step tries once more.
        if (!set_up_display_again(hWnd))
            return;
    }
    // Drawn, not stepped: the switch must not move the game.
    draw_frame();
}

// Which display mode is on, its set-up, and the present of each mode.
#include "render/display_modes.h"

#include <cstdlib>
#include <cstring>

#include "errors/messages.h"
#include "render/display.h"

int windowed_at_start()
{
    const char *setting = std::getenv("BLOKFALL_WINDOWED");
    return setting != NULL && strcmp(setting, "1") == 0;
}

void choose_display_mode(int window)
{
    // No surface of one mode serves the other.
    release_display();
    windowed = window;
}

int init_display(HWND hWnd)
{
    display_window = hWnd;
    if (windowed)
        return init_window_display(hWnd);
    return init_ddraw(hWnd);
}

int set_up_display_again(HWND hWnd)
{
    if (init_display(hWnd) && load_images())
        return 1;
    release_display();
    // Only start-up reports; a failed set-up later is met by the caller.
    set_error_message(NULL);
    return 0;
}

// The largest 4:3 rectangle inside the client area, centred, in screen
// coordinates; what lies around it stays the class brush's black.
static int picture_rect(RECT *dest)
{
    RECT client;
    if (!GetClientRect(display_window, &client))
        return 0;
    LONG width = client.right - client.left;
    LONG height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return 0;  // minimised: nothing to show
    if (width * 3 > height * 4)
        width = height * 4 / 3;
    else
        height = width * 3 / 4;
    POINT origin = {(client.right - width) / 2, (client.bottom - height) / 2};
    ClientToScreen(display_window, &origin);
    dest->left = origin.x;
    dest->top = origin.y;
    dest->right = origin.x + width;
    dest->bottom = origin.y + height;
    return 1;
}

HRESULT present_frame()
{
    if (!windowed)
        return lpDDSPrimary->Flip(NULL, DDFLIP_WAIT);
    RECT dest;
    if (!picture_rect(&dest))
        return DD_OK;
    return lpDDSPrimary->Blt(&dest, lpDDSBack, NULL, DDBLT_WAIT, NULL);
}

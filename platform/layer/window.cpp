// The game's one window class, its one window over SDL, and the default window procedure.
#include "platform/layer/window.h"

#include "platform/desktop/display_loss.h"
#include "platform/desktop/present.h"
#include "platform/layer/icon.h"
#include "platform/layer/keys.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"

#include <cstring>
#include <strings.h>

namespace {

// The game registers one class; the layer keeps one.
struct WindowClass {
    bool used;
    char name[64];
    WNDPROC proc;
    HICON icon;
};

WindowClass the_class;
layer::Window the_window;
bool window_exists = false;
bool window_dying = false;
uintptr_t window_serial = 0;
// The keyboard's way into the system menu, as the default course tracks it: Alt or
// F10 went down, and no other key's message has come here since. Only the messages
// that reach this procedure count, as on Windows: a procedure that takes a key
// itself hides it, and a lone Alt is then seen where Alt+Enter was pressed.
WPARAM menu_key_down = 0;

// Opaque stock objects; the game only stores them in its class.
int arrow_cursor_tag;
int black_brush_tag;

WindowClass *find_class(const char *name)
{
    return the_class.used && strcasecmp(the_class.name, name) == 0 ? &the_class : nullptr;
}

void drop_window()
{
    layer::present_stop();
    if (the_window.sdl != nullptr)
        SDL_DestroyWindow(the_window.sdl);
    the_window = layer::Window{};
    window_exists = false;
    window_dying = false;
    menu_key_down = 0;
    layer::forget_border();
    layer::forget_full_screen_answer();
}

// A window made to cover the desktop (see covers_desktop) is there already: each
// change asked of SDL would wait for the window system's answer.
bool already_desktop(layer::Window *w, const SDL_DisplayMode &mode, layer::FullScreenAnswer answer)
{
    const Uint32 flags = SDL_GetWindowFlags(w->sdl);
    if (answer != layer::FullScreenAnswer::none)
        return (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = -1, y = -1, width = 0, height = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSize(w->sdl, &width, &height);
    return (flags & SDL_WINDOW_BORDERLESS) && !(flags & SDL_WINDOW_RESIZABLE) && x == 0 && y == 0 &&
           width == mode.w && height == mode.h;
}

// A popup over the whole desktop is how the game's full screen starts: where a
// manager answers full screen, the window asks it before it is first shown, so
// that it is not shown, reshaped and given a new screen buffer all over again.
bool covers_desktop(DWORD style, RECT outer)
{
    SDL_DisplayMode mode;
    if ((style & (WS_CAPTION | WS_THICKFRAME)) != 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    return outer.left == 0 && outer.top == 0 && outer.right == mode.w && outer.bottom == mode.h &&
           layer::full_screen_answer() == layer::FullScreenAnswer::shape_change;
}

// The whole desktop, borderless at (0, 0): without a window manager this is the
// only shape that covers the screen, and the full screen already, so nothing is
// asked of SDL that no one could answer. A manager's answer ends SDL's wait only
// by changing the window's shape: one row short, the window shows it at once.
void go_desktop(layer::Window *w)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return;
    const layer::FullScreenAnswer answer = layer::full_screen_answer();
    if (already_desktop(w, mode, answer))
        return;
    SDL_SetWindowResizable(w->sdl, SDL_FALSE);
    SDL_SetWindowBordered(w->sdl, SDL_FALSE);
    w->asked_bordered = false;
    w->asked_resizable = false;
    SDL_SetWindowPosition(w->sdl, 0, 0);
    const bool short_row = answer == layer::FullScreenAnswer::shape_change;
    SDL_SetWindowSize(w->sdl, mode.w, short_row ? mode.h - 1 : mode.h);
    if (answer != layer::FullScreenAnswer::none)
        SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

namespace layer {

Window *window_of(HWND hWnd)
{
    if (!window_exists || hWnd == nullptr || hWnd != the_window.handle)
        return nullptr;
    return &the_window;
}

Window *current_window()
{
    return window_exists ? &the_window : nullptr;
}

void set_fullscreen(Window *w, bool on)
{
    if (w == nullptr || w->sdl == nullptr || w->fullscreen == on)
        return;
    w->fullscreen = on;
    if (on) {
        go_desktop(w);
        return;
    }
    SDL_SetWindowFullscreen(w->sdl, 0);
    apply_shape(w);
}

void window_reset()
{
    if (window_exists)
        drop_window();
    the_class = WindowClass{};
}

void window_display_gone()
{
    if (window_exists)
        the_window.sdl = nullptr;
}

}  // namespace layer

ATOM RegisterClassA(const WNDCLASSA *wc)
{
    const char *name = (wc != nullptr && wc->lpszClassName != nullptr) ? wc->lpszClassName : "";
    const bool fails = LAYER_FAILS(RegisterClass) || wc == nullptr || wc->lpfnWndProc == nullptr ||
                       name[0] == '\0' || strlen(name) >= sizeof the_class.name || the_class.used;
    LAYER_NOTE("RegisterClassA", layer::trace::what(name), layer::trace::failed(fails));
    if (fails)
        return 0;
    the_class.used = true;
    strcpy(the_class.name, name);
    the_class.proc = wc->lpfnWndProc;
    the_class.icon = wc->hIcon;
    return (ATOM)0xC000;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name)
{
    return name == IDC_ARROW ? (HCURSOR)&arrow_cursor_tag : nullptr;
}

HGDIOBJ GetStockObject(int i)
{
    return i == BLACK_BRUSH ? (HGDIOBJ)&black_brush_tag : nullptr;
}

int GetSystemMetrics(int nIndex)
{
    SDL_DisplayMode mode;
    if (!layer::start_video() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    if (nIndex == SM_CXSCREEN)
        return mode.w;
    if (nIndex == SM_CYSCREEN)
        return mode.h;
    return 0;
}

namespace {

HWND create_window(LPCSTR class_name, LPCSTR caption, DWORD style, int x, int y, int w, int h)
{
    if (LAYER_FAILS(CreateWindow) || window_exists)
        return nullptr;
    if (!layer::start_video())
        return nullptr;
    const WindowClass *c = find_class(class_name);
    if (c == nullptr)
        return nullptr;
    // Made in its shape, not reshaped after: each change waits for the window system.
    layer::Window made{};
    made.style = style;
    made.outer = RECT{x, y, x + w, y + h};
    made.sdl = layer::create_shaped(
        &made, caption != nullptr ? caption : "", covers_desktop(style, made.outer));
    if (made.sdl == nullptr)
        return nullptr;
    // A window nobody can see is none: the game would play on unseen for ever. The
    // seam's dummy driver is the one exception.
    if (!layer::window_can_show(made.sdl) && !layer::trace::seam_active()) {
        SDL_DestroyWindow(made.sdl);
        return nullptr;
    }
    layer::watch_connection_of(made.sdl);
    layer::set_window_icon(made.sdl, c->icon);
    if (!layer::present_start(made.sdl)) {
        SDL_DestroyWindow(made.sdl);
        return nullptr;
    }
    window_serial++;
    made.proc = c->proc;
    made.handle = (HWND)window_serial;
    the_window = made;
    window_exists = true;
    if (layer::x_connection_lost())
        layer::window_display_gone();
    // The game's procedure takes WM_CREATE's default course: it never refuses the window.
    the_window.proc(the_window.handle, WM_CREATE, 0, 0);
    if (window_exists && (style & WS_VISIBLE) && the_window.sdl != nullptr)
        layer::set_visible(&the_window, true);
    return window_exists ? the_window.handle : nullptr;
}

}  // namespace

HWND CreateWindowExA(DWORD, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND, HMENU, HINSTANCE, LPVOID)
{
    const char *name = lpClassName != nullptr ? lpClassName : "";
    HWND h = create_window(name, lpWindowName, dwStyle, X, Y, nWidth, nHeight);
    LAYER_NOTE("CreateWindowExA",
               layer::trace::what(name),
               layer::trace::at(X, Y),
               nWidth,
               nHeight,
               layer::trace::failed(h == nullptr));
    return h;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    LAYER_NOTE("ShowWindow", nCmdShow);
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr)
        return 0;
    const BOOL was_visible = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_SHOWN) ? 1 : 0;
    layer::set_visible(w, nCmdShow != SW_HIDE);
    return was_visible;
}

BOOL UpdateWindow(HWND hWnd)
{
    LAYER_NOTE("UpdateWindow");
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr)
        return 0;
    // Paint due: the procedure paints now, not from the queue.
    if (w->invalid)
        w->proc(hWnd, WM_PAINT, 0, 0);
    else
        layer::present_black();
    return 1;
}

BOOL DestroyWindow(HWND hWnd)
{
    layer::Window *w = layer::window_of(hWnd);
    LAYER_NOTE("DestroyWindow", layer::trace::failed(w == nullptr || window_dying));
    if (w == nullptr || window_dying)
        return 0;
    window_dying = true;
    w->proc(hWnd, WM_DESTROY, 0, 0);
    drop_window();
    return 1;
}

namespace {

void key_default(layer::Window *w, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    const bool down = Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN;
    const bool alt = (HIWORD(lParam) & KF_ALTDOWN) != 0;
    if (down && (wParam == VK_MENU || wParam == VK_F10)) {
        // A held key's repeats keep it alone; a fresh press starts anew.
        if (!(lParam & layer::KEY_WAS_DOWN))
            menu_key_down = wParam;
        return;
    }
    if (down) {
        menu_key_down = 0;
        // Alt+Enter takes no course here: the game decides what it does.
        if (Msg == WM_SYSKEYDOWN && alt && wParam == VK_F4) {
            w->proc(hWnd, WM_CLOSE, 0, 0);
        } else if (Msg == WM_SYSKEYDOWN && alt && wParam == VK_SPACE) {
            w->proc(hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        }
        return;
    }
    if ((Msg == WM_KEYUP || Msg == WM_SYSKEYUP) && wParam != 0 && wParam == menu_key_down) {
        menu_key_down = 0;
        w->proc(hWnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
}

}  // namespace

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr)
        return 0;
    if (Msg == WM_CLOSE) {
        DestroyWindow(hWnd);
        return 0;
    }
    if (Msg == WM_PAINT) {
        PAINTSTRUCT ps;
        layer::begin_paint(w, &ps);
        return 0;
    }
    if (Msg >= WM_KEYDOWN && Msg <= WM_SYSKEYUP) {
        key_default(w, hWnd, Msg, wParam, lParam);
        return 0;
    }
    // Windows would now run the menu loop, a modal loop of its own that keeps the
    // program's until a key ends it. The layer has none; it notes that one would run.
    if (Msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU)
        LAYER_NOTE("MenuLoop", layer::trace::hex((unsigned long)lParam));
    return 0;
}

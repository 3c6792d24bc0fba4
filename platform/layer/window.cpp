// The game's one window class, its one window over the backend's, and the default
// window procedure.
#include "platform/layer/window.h"

#include "platform/layer/icon.h"
#include "platform/layer/keys.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/state_list.h"

#include <cctype>
#include <cstring>

namespace {

// The game registers one class; the layer keeps one.
struct WindowClass {
    bool used;
    char name[64];
    WNDPROC proc;
    HICON icon;
};

// window_serial: the last window's handle. menu_key_down: the keyboard's way into the
// system menu, as the default course tracks it: Alt or F10 went down, and no other
// key's message has come here since. Only the messages that reach this procedure
// count, as on Windows: a procedure that takes a key itself hides it, and a lone Alt
// is then seen where Alt+Enter was pressed. The two tags are opaque stock objects,
// which the game only stores in its class.
#define WINDOW_STATE(X)              \
    X(WindowClass, the_class, , {})  \
    X(bool, window_dying, , false)   \
    X(uintptr_t, window_serial, , 0) \
    X(WPARAM, menu_key_down, , 0)    \
    X(int, arrow_cursor_tag, , 0)    \
    X(int, black_brush_tag, , 0)
WINDOW_STATE(STATE_DEFINE)

// Class names are compared as Windows does, without regard to case.
bool same_name(const char *a, const char *b)
{
    for (; *a != '\0' && *b != '\0'; a++, b++)
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b))
            return false;
    return *a == *b;
}

WindowClass *find_class(const char *name)
{
    return the_class.used && same_name(the_class.name, name) ? &the_class : nullptr;
}

void drop_window()
{
    backend::close_window();
    layer::forget_window();
    window_dying = false;
    menu_key_down = 0;
    layer::forget_border();
}

// A popup over the whole desktop is how the game's full screen starts: the backend may
// make it full screen before it is first shown, so that it is not shown, reshaped and
// given a new screen buffer all over again.
bool covers_desktop(DWORD style, RECT outer)
{
    return (style & (WS_CAPTION | WS_THICKFRAME)) == 0 && outer.left == 0 && outer.top == 0 &&
           outer.right == backend::desktop_width() && outer.bottom == backend::desktop_height();
}

}  // namespace

namespace layer {

STATE_OF_FILE(window, WINDOW_STATE)

void set_fullscreen(Window *w, bool on)
{
    if (w == nullptr || w->fullscreen == on)
        return;
    w->fullscreen = on;
    if (!on) {
        apply_shape(w);
        return;
    }
    w->asked_bordered = false;
    w->asked_resizable = false;
    const pixels::Rect desktop{0, 0, backend::desktop_width(), backend::desktop_height()};
    backend::reshape_window(backend::Shape{desktop, false, false, true});
}

void window_close()
{
    if (layer::current_window() != nullptr)
        drop_window();
}

}  // namespace layer

ATOM layer::win32::RegisterClassA(const WNDCLASSA *wc)
{
    const char *name = (wc != nullptr && wc->lpszClassName != nullptr) ? wc->lpszClassName : "";
    const bool fails = wc == nullptr || wc->lpfnWndProc == nullptr || name[0] == '\0' ||
                       strlen(name) >= sizeof the_class.name || the_class.used;
    if (fails)
        return 0;
    the_class.used = true;
    strcpy(the_class.name, name);
    the_class.proc = wc->lpfnWndProc;
    the_class.icon = wc->hIcon;
    return (ATOM)0xC000;
}

HCURSOR layer::win32::LoadCursorA(HINSTANCE, LPCSTR name)
{
    return name == IDC_ARROW ? (HCURSOR)&arrow_cursor_tag : nullptr;
}

HGDIOBJ layer::win32::GetStockObject(int i)
{
    return i == BLACK_BRUSH ? (HGDIOBJ)&black_brush_tag : nullptr;
}

int layer::win32::GetSystemMetrics(int nIndex)
{
    if (nIndex == SM_CXSCREEN)
        return backend::desktop_width();
    if (nIndex == SM_CYSCREEN)
        return backend::desktop_height();
    return 0;
}

namespace {

HWND create_window(LPCSTR class_name, LPCSTR caption, DWORD style, int x, int y, int w, int h)
{
    if (layer::current_window() != nullptr)
        return nullptr;
    if (!backend::start_display())
        return nullptr;
    const WindowClass *c = find_class(class_name);
    if (c == nullptr)
        return nullptr;
    // Made in its shape, not reshaped after: each change waits for the window system.
    layer::Window made{};
    made.style = style;
    made.outer = RECT{x, y, x + w, y + h};
    if (!layer::open_shaped(&made,
                            caption != nullptr ? caption : "",
                            covers_desktop(style, made.outer),
                            layer::is_program_icon(c->icon)))
        return nullptr;
    window_serial++;
    made.proc = c->proc;
    made.handle = (HWND)window_serial;
    const layer::Window *kept = layer::keep_window(made);
    // The game's procedure takes WM_CREATE's default course: it never refuses the window.
    kept->proc(kept->handle, WM_CREATE, 0, 0);
    if (layer::Window *alive = layer::current_window(); alive != nullptr && (style & WS_VISIBLE))
        layer::set_visible(alive, true);
    const layer::Window *alive = layer::current_window();
    return alive != nullptr ? alive->handle : nullptr;
}

}  // namespace

HWND layer::win32::CreateWindowExA(DWORD, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                                   int X, int Y, int nWidth, int nHeight, HWND, HMENU, HINSTANCE,
                                   LPVOID)
{
    const char *name = lpClassName != nullptr ? lpClassName : "";
    HWND h = create_window(name, lpWindowName, dwStyle, X, Y, nWidth, nHeight);
    return h;
}

BOOL layer::win32::ShowWindow(HWND hWnd, int nCmdShow)
{
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr)
        return 0;
    const BOOL was_visible = w->shown ? 1 : 0;
    layer::set_visible(w, nCmdShow != SW_HIDE);
    return was_visible;
}

BOOL layer::win32::UpdateWindow(HWND hWnd)
{
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr)
        return 0;
    // Paint due: the procedure paints now, not from the queue.
    if (w->invalid)
        w->proc(hWnd, WM_PAINT, 0, 0);
    else
        backend::present_black();
    return 1;
}

BOOL layer::win32::DestroyWindow(HWND hWnd)
{
    layer::Window *w = layer::window_of(hWnd);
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

LRESULT layer::win32::DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr)
        return 0;
    if (Msg == WM_CLOSE) {
        ::DestroyWindow(hWnd);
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
    return 0;
}

// Window classes, the one window over SDL, and the default window procedure.
#include "platform/sdl/layer.h"

#include <cstring>
#include <strings.h>

namespace {

// Keeps a small class table and a single window, and turns the Win32 window calls into SDL ones. A
// class must be registered before CreateWindowExA can find it; the window then takes over that
// class's procedure, receives WM_CREATE, and stays until DestroyWindow or window_reset drops it.
// Calls that take a window handle check it against the one live window through window_of.
// DefWindowProcA closes the loop: WM_CLOSE leads to DestroyWindow, and Alt with F4 or Enter closes
// or reshapes the window.
struct WindowClass {
    bool used;
    char name[64];
    WNDPROC proc;
};

constexpr int MAX_CLASSES = 8;
constexpr int PAGE_W = 640;
constexpr int PAGE_H = 480;
constexpr LPARAM ALT_HELD = (LPARAM)1 << 29;
// Bit 30 of a key message's lParam is set on auto-repeat: a first Alt press carries 0x20000001, a
// held one 0x60000001.
constexpr LPARAM WAS_DOWN = (LPARAM)1 << 30;

WindowClass classes[MAX_CLASSES];
layer::Window the_window;
bool window_exists = false;
// True only while WM_DESTROY is being handled, so that a nested DestroyWindow is refused.
bool window_dying = false;
// Raised before each use, so the first handle is 1 and never null. window_reset leaves it alone,
// so a handle kept from an earlier window does not match a later one.
uintptr_t window_serial = 0;

// Opaque stock objects; the game only stores them in its class.
int arrow_cursor_tag;
int black_brush_tag;

// Ignores case, so "Main" and "MAIN" are one class. The pointer leads into the table itself.
WindowClass *find_class(const char *name) {
    for (WindowClass &c : classes)
        if (c.used && strcasecmp(c.name, name) == 0) return &c;
    return nullptr;
}

// Sends no message; callers that owe the game a WM_DESTROY send it first. Presenting stops while
// the SDL window still exists. The null check allows a second call, as when a WM_CREATE handler
// destroys the window and then returns -1.
void drop_window() {
    layer::present_stop();
    if (the_window.sdl != nullptr) SDL_DestroyWindow(the_window.sdl);
    the_window = layer::Window{};
    window_exists = false;
    window_dying = false;
}

// The whole desktop, borderless at (0, 0): without a window manager this is the
// only shape that covers the screen.
void go_desktop(SDL_Window *w) {
    SDL_DisplayMode mode;
    // Without a desktop mode there is no size to take, so the window keeps its shape.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return;
    // SDL does not change the border of a fullscreen window, so this comes before the switch.
    SDL_SetWindowBordered(w, SDL_FALSE);
    SDL_SetWindowPosition(w, 0, 0);
    SDL_SetWindowSize(w, mode.w, mode.h);
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void go_window(SDL_Window *w) {
    // Fullscreen ends first, as the border cannot change until then. The size is set before the
    // position because SDL centres by the current size: on a 1920 x 1080 desktop, 640 x 480 lands
    // at (640, 300).
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, PAGE_W, PAGE_H);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

namespace layer {

Window *window_of(HWND hWnd) {
    if (!window_exists || hWnd == nullptr || hWnd != the_window.handle) return nullptr;
    return &the_window;
}

Window *current_window() { return window_exists ? &the_window : nullptr; }

void set_fullscreen(Window *w, bool on) {
    if (w == nullptr || w->sdl == nullptr || w->fullscreen == on) return;
    // The windowed setting blocks only the way in; leaving fullscreen is still allowed.
    if (on && windowed_setting()) return;
    w->fullscreen = on;
    if (on)
        go_desktop(w->sdl);
    else
        SDL_SetWindowFullscreen(w->sdl, 0);
}

// The window goes without WM_DESTROY, so no game code runs during a reset.
void window_reset() {
    if (window_exists) drop_window();
    for (WindowClass &c : classes) c = WindowClass{};
}

}  // namespace layer

ATOM RegisterClassA(const WNDCLASSA *wc) {
    const char *name = (wc != nullptr && wc->lpszClassName != nullptr) ? wc->lpszClassName : "";
    // The seam is asked first, whatever the arguments. A name may have at most 63 characters,
    // which leaves room for the terminator that strcpy writes below.
    const bool fails = layer::seam_fails(seam::Call::RegisterClass) || wc == nullptr ||
                       wc->lpfnWndProc == nullptr || name[0] == '\0' ||
                       strlen(name) >= sizeof classes[0].name || find_class(name) != nullptr;
    // Stays -1 both for a refused class and for a full table, so one test covers every failure.
    int slot = -1;
    for (int i = 0; i < MAX_CLASSES && !fails; i++)
        if (!classes[i].used) {
            slot = i;
            break;
        }
    if (layer::journal_on())
        layer::notef("RegisterClassA", 0, 0, 0, name, (int)strlen(name), "%s%s", name,
                     slot < 0 ? " failed" : "");
    if (slot < 0) return 0;
    classes[slot].used = true;
    strcpy(classes[slot].name, name);
    classes[slot].proc = wc->lpfnWndProc;
    // Slots 0 to 7 give 0xC000 to 0xC007, so success is never mistaken for the 0 of a failure.
    return (ATOM)(0xC000 + slot);
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    return name == IDC_ARROW ? (HCURSOR)&arrow_cursor_tag : nullptr;
}

HGDIOBJ GetStockObject(int i) { return i == BLACK_BRUSH ? (HGDIOBJ)&black_brush_tag : nullptr; }

int GetSystemMetrics(int nIndex) {
    SDL_DisplayMode mode;
    // Video is started on demand, since the size may be asked for before a window exists. 0 stands
    // for failure and for any other index.
    if (!layer::start_video() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    if (nIndex == SM_CXSCREEN) return mode.w;
    if (nIndex == SM_CYSCREEN) return mode.h;
    return 0;
}

namespace {

// Made hidden in both cases; create_window shows it later. The windowed setting overrides the
// position, size and style asked for, and otherwise a zero or negative size becomes 1.
SDL_Window *open_sdl_window(DWORD style, int x, int y, int w, int h) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (layer::windowed_setting())
        return SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PAGE_W, PAGE_H,
                                flags);
    if (style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
    return SDL_CreateWindow("", x, y, w > 0 ? w : 1, h > 0 ? h : 1, flags);
}

HWND create_window(LPCSTR class_name, LPCSTR caption, DWORD style, int x, int y, int w, int h) {
    if (layer::seam_fails(seam::Call::CreateWindow) || window_exists) return nullptr;
    if (!layer::start_video() || (layer::no_display() && !layer::seam_active())) return nullptr;
    const WindowClass *c = find_class(class_name);
    if (c == nullptr) return nullptr;
    SDL_Window *sdl = open_sdl_window(style, x, y, w, h);
    if (sdl == nullptr) return nullptr;
    SDL_SetWindowTitle(sdl, caption != nullptr ? caption : "");
    if (!layer::present_start(sdl)) {
        // Nothing is recorded in the_window yet, so the SDL window is destroyed directly and not
        // through drop_window.
        SDL_DestroyWindow(sdl);
        return nullptr;
    }
    window_serial++;
    the_window = layer::Window{sdl, c->proc, (HWND)window_serial, false};
    // Set before WM_CREATE, so that calls the handler makes with its new handle already find the
    // window.
    window_exists = true;
    if (the_window.proc(the_window.handle, WM_CREATE, 0, 0) == -1) {
        drop_window();
        return nullptr;
    }
    // The handler may have destroyed the window without returning -1, hence the test here and
    // again for the result.
    if (window_exists && (style & WS_VISIBLE)) SDL_ShowWindow(the_window.sdl);
    return window_exists ? the_window.handle : nullptr;
}

}  // namespace

HWND CreateWindowExA(DWORD, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND, HMENU, HINSTANCE, LPVOID) {
    const char *name = lpClassName != nullptr ? lpClassName : "";
    HWND h = create_window(name, lpWindowName, dwStyle, X, Y, nWidth, nHeight);
    if (layer::journal_on())
        layer::notef("CreateWindowExA", X, Y, 0, name, (int)strlen(name), "%s %d %d %d %d%s", name,
                     X, Y, nWidth, nHeight, h == nullptr ? " failed" : "");
    return h;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    if (layer::journal_on()) layer::notef("ShowWindow", 0, 0, 0, "", 0, "%d", nCmdShow);
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr) return 0;
    // Read before the change, because the result tells whether the window was visible earlier, not
    // whether the call worked.
    const BOOL was_visible = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_SHOWN) ? 1 : 0;
    if (nCmdShow == 0)
        SDL_HideWindow(w->sdl);
    else
        SDL_ShowWindow(w->sdl);
    return was_visible;
}

BOOL UpdateWindow(HWND hWnd) {
    if (layer::journal_on()) layer::note("UpdateWindow", 0, 0, 0, "", 0, "");
    if (layer::window_of(hWnd) == nullptr) return 0;
    layer::present_black();
    return 1;
}

BOOL DestroyWindow(HWND hWnd) {
    layer::Window *w = layer::window_of(hWnd);
    // Written before WM_DESTROY is sent, so this line comes ahead of any the handler causes.
    if (layer::journal_on())
        layer::note("DestroyWindow", 0, 0, 0, "", 0, w == nullptr || window_dying ? "failed" : "");
    if (w == nullptr || window_dying) return 0;
    window_dying = true;
    // The handle and the SDL window are still valid in the handler; both go only after it returns.
    w->proc(hWnd, WM_DESTROY, 0, 0);
    drop_window();
    return 1;
}

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    layer::Window *w = layer::window_of(hWnd);
    if (w == nullptr) return 0;
    if (Msg == WM_CLOSE) {
        DestroyWindow(hWnd);
        return 0;
    }
    if (Msg != WM_SYSKEYDOWN || !(lParam & ALT_HELD)) return 0;
    if (wParam == VK_F4) {
        // Goes through the window's own procedure, so the game can act on or swallow WM_CLOSE. If
        // it passes the message back here, the branch above destroys the window.
        w->proc(hWnd, WM_CLOSE, 0, 0);
    } else if (wParam == VK_RETURN && !(lParam & WAS_DOWN)) {
        // Alt+Enter: the whole screen or a 640 x 480 window, the page scaled either way.
        w->fullscreen = !w->fullscreen;
        if (w->fullscreen)
            go_desktop(w->sdl);
        else
            go_window(w->sdl);
        layer::present_black();
    }
    return 0;
}

// Placeholders until the window mode is written: each reports failure.
LONG GetWindowLongA(HWND, int) { return 0; }
LONG SetWindowLongA(HWND, int, LONG) { return 0; }
BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT) { return 0; }
BOOL MoveWindow(HWND, int, int, int, int, BOOL) { return 0; }
BOOL AdjustWindowRectEx(LPRECT, DWORD, BOOL, DWORD) { return 0; }
BOOL GetWindowRect(HWND, LPRECT) { return 0; }
BOOL GetClientRect(HWND, LPRECT) { return 0; }
BOOL ClientToScreen(HWND, LPPOINT) { return 0; }
BOOL SystemParametersInfoA(UINT, UINT, PVOID, UINT) { return 0; }
BOOL InvalidateRect(HWND, const RECT *, BOOL) { return 0; }
BOOL ValidateRect(HWND, const RECT *) { return 0; }
HDC BeginPaint(HWND, LPPAINTSTRUCT) { return nullptr; }
BOOL EndPaint(HWND, const PAINTSTRUCT *) { return 1; }

// The window's style, border and place, its client area, and WM_PAINT.
#include "platform/layer/window_border.h"

#include "platform/layer/display_device.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/state_list.h"

#include <algorithm>

namespace {

// The layer's border: a sizing border of 8 pixels and a caption of 23. Only until the window manager has bordered a window: from
// then on its decorations are the border of every bordered style.
constexpr LONG SIZING_BORDER = 8;
constexpr LONG CAPTION = 23;

// wm_border: the window manager's decorations, once known; reported: the border the
// backend last reported. bordering_again: a window manager that has bordered the
// window before moves it as it borders it anew (after full screen), and that first
// move is not the player's. paint_dc_tag: the one device context BeginPaint hands
// out; drawing on it lands nowhere.
#define WINDOW_BORDER_STATE(X)        \
    X(RECT, wm_border, , {})          \
    X(bool, wm_border_known, , false) \
    X(RECT, reported, , {})           \
    X(bool, bordering_again, , false) \
    X(int, paint_dc_tag, , 0)
WINDOW_BORDER_STATE(STATE_DEFINE)

// What a call that fails reports of a rectangle.
constexpr RECT NO_RECT{0, 0, 0, 0};

LONG width_of(const RECT &r)
{
    return r.right - r.left;
}
LONG height_of(const RECT &r)
{
    return r.bottom - r.top;
}

bool same(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool empty(const RECT &r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

RECT united(const RECT &a, const RECT &b)
{
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    return RECT{std::min(a.left, b.left),
                std::min(a.top, b.top),
                std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT client_size_rect(const layer::Window *w)
{
    const RECT c = layer::client_on_screen(w);
    return RECT{0, 0, width_of(c), height_of(c)};
}

// What follows from a client size other than `before`: WM_SIZE, at once.
void resized_from(layer::Window *w, RECT before)
{
    const RECT after = client_size_rect(w);
    if (after.right != before.right || after.bottom != before.bottom) {
        layer::client_resized((int)after.right, (int)after.bottom);
        layer::invalidate(w, nullptr, true);
        w->proc(w->handle,
                WM_SIZE,
                SIZE_RESTORED,
                (LPARAM)(((DWORD)after.bottom << 16) | ((DWORD)after.right & 0xFFFF)));
    }
}

// A new style or outer rectangle; what follows from a new client size.
void reshape(layer::Window *w, DWORD style, RECT outer)
{
    const RECT before = client_size_rect(w);
    w->style = style;
    w->outer = outer;
    layer::apply_shape(w);
    resized_from(w, before);
}

bool work_area(RECT *r)
{
    pixels::Rect usable{0, 0, 0, 0};
    if (!backend::work_area(&usable))
        return false;
    *r = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return true;
}

// The client area as the backend takes it.
pixels::Rect client_shape(const layer::Window *w)
{
    const RECT c = layer::client_on_screen(w);
    return pixels::Rect{(int)c.left, (int)c.top, (int)width_of(c), (int)height_of(c)};
}

// What the style asks of the window system: a border, and one the user may resize.
void ask_border(layer::Window *w)
{
    const RECT f = layer::border_of(w->style);
    w->asked_bordered = f.top > 0 || f.left > 0;
    w->asked_resizable = (w->style & WS_THICKFRAME) != 0;
}

}  // namespace

namespace layer {

STATE_OF_FILE(window_border, WINDOW_BORDER_STATE)

RECT border_of(DWORD style)
{
    const LONG side = (style & WS_THICKFRAME) ? SIZING_BORDER : 0;
    const LONG top = side + ((style & WS_CAPTION) == WS_CAPTION ? CAPTION : 0);
    // Where no window manager runs, no border will come: none is made room for.
    if (!backend::borders_come())
        return RECT{0, 0, 0, 0};
    if (wm_border_known && (side > 0 || top > 0))
        return wm_border;
    return RECT{side, top, side, side};
}

void set_visible(Window *w, bool on)
{
    if (on)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~(DWORD)WS_VISIBLE;
    w->shown = on;
    backend::show_window(on);
}

}  // namespace layer

namespace {

// Takes up the border the window manager gave the window, if it differs from the one in use:
// the client area stays as it is, the window centred where it was.
void learn_border(layer::Window *w)
{
    backend::Border b{0, 0, 0, 0};
    if (w->fullscreen || !w->asked_bordered || !backend::window_border(&b))
        return;
    const RECT f{b.left, b.top, b.right, b.bottom};
    if (same(f, reported))
        return;
    // The window system places the client area by the border it knows of, none until the window
    // manager says: place it once more then.
    const bool first = reported.top <= 0;
    reported = f;
    if (f.top <= 0)
        return;
    const RECT c = layer::client_on_screen(w);
    if (!first) {
        // A window the manager bordered already is where the manager has put it:
        // the new border is taken up for the shapes to come, nothing is moved.
        wm_border = f;
        wm_border_known = true;
        w->outer = RECT{c.left - f.left, c.top - f.top, c.right + f.right, c.bottom + f.bottom};
        return;
    }
    if (same(f, layer::border_of(w->style))) {
        layer::apply_shape(w);
        return;
    }
    const RECT before = client_size_rect(w);
    wm_border = f;
    wm_border_known = true;
    // A window that fills the work area keeps filling it, its client area
    // the larger; any other keeps its client area (the game's whole multiple),
    // centred where the game centred its guess.
    RECT work{0, 0, 0, 0};
    if (!work_area(&work) || !same(w->outer, work)) {
        const LONG width = width_of(c) + f.left + f.right;
        const LONG height = height_of(c) + f.top + f.bottom;
        const LONG x = w->outer.left + (width_of(w->outer) - width) / 2;
        const LONG y = w->outer.top + (height_of(w->outer) - height) / 2;
        w->outer = RECT{x, y, x + width, y + height};
    }
    layer::apply_shape(w);
    resized_from(w, before);
}

}  // namespace

namespace layer {

void forget_border()
{
    wm_border = RECT{0, 0, 0, 0};
    wm_border_known = false;
    reported = RECT{0, 0, 0, 0};
    bordering_again = false;
}

RECT client_on_screen(const Window *w)
{
    const RECT f = border_of(w->style);
    RECT c{w->outer.left + f.left,
           w->outer.top + f.top,
           w->outer.right - f.right,
           w->outer.bottom - f.bottom};
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

void apply_shape(Window *w)
{
    if (w->fullscreen)
        return;
    const RECT f = border_of(w->style);
    bordering_again =
        bordering_again || (wm_border_known && !w->asked_bordered && (f.top > 0 || f.left > 0));
    ask_border(w);
    backend::reshape_window(
        backend::Shape{client_shape(w), w->asked_bordered, w->asked_resizable, false});
}

bool open_shaped(Window *w, const char *caption, bool covers_desktop, bool icon)
{
    ask_border(w);
    const backend::Shape shape{
        client_shape(w), w->asked_bordered, w->asked_resizable, covers_desktop};
    return backend::open_window(caption, shape, icon);
}

void invalidate(Window *w, const RECT *client_rect, bool erase)
{
    const RECT all = client_size_rect(w);
    const RECT r = client_rect != nullptr ? *client_rect : all;
    if (empty(r))
        return;
    // What lay outside a client area that has shrunk since is no longer there to paint.
    const RECT u = w->invalid ? united(w->update, r) : r;
    w->update = RECT{std::max<LONG>(u.left, 0),
                     std::max<LONG>(u.top, 0),
                     std::min(u.right, all.right),
                     std::min(u.bottom, all.bottom)};
    w->invalid = true;
    w->erase = w->erase || erase;
}

bool window_event(Window *w, const backend::Event &e, MSG *posted)
{
    if (e.kind == backend::EventKind::exposed)
        backend::present_again();  // in either mode, all of it
    if (w->fullscreen)
        return false;
    learn_border(w);
    const RECT c = client_on_screen(w);
    if (e.kind == backend::EventKind::moved) {
        const pixels::Rect at = backend::window_area();
        if (bordering_again) {
            bordering_again = false;
            if (at.x != c.left || at.y != c.top)
                apply_shape(w);
            return false;
        }
        w->outer.left += at.x - c.left;
        w->outer.right += at.x - c.left;
        w->outer.top += at.y - c.top;
        w->outer.bottom += at.y - c.top;
    } else if (e.kind == backend::EventKind::resized) {
        // The size the window has now, not the event's: a size the layer set since is no change.
        const pixels::Rect area = backend::window_area();
        const int cw = area.w, ch = area.h;
        if (cw == width_of(c) && ch == height_of(c))
            return false;
        w->outer.right += cw - width_of(c);
        w->outer.bottom += ch - height_of(c);
        client_resized(cw, ch);
        invalidate(w, nullptr, true);
        const WPARAM kind = e.on ? SIZE_MAXIMIZED : SIZE_RESTORED;
        *posted = MSG{w->handle,
                      WM_SIZE,
                      kind,
                      (LPARAM)(((DWORD)ch << 16) | ((DWORD)cw & 0xFFFF)),
                      0,
                      POINT{0, 0}};
        return true;
    }
    if (e.kind == backend::EventKind::exposed)
        invalidate(w, nullptr, false);
    return false;
}

Window *paint_due()
{
    Window *w = current_window();
    return w != nullptr && w->invalid ? w : nullptr;
}

void begin_paint(Window *w, PAINTSTRUCT *ps)
{
    *ps = PAINTSTRUCT{};
    ps->hdc = (HDC)&paint_dc_tag;
    if (w->invalid)
        ps->rcPaint = w->update;
    // The class brush is black; in full screen the page is the device's, not the window's.
    if (w->invalid && w->erase && !w->fullscreen)
        erase_client(w->update);
    w->invalid = false;
    w->erase = false;
    w->update = RECT{0, 0, 0, 0};
}

}  // namespace layer

LONG layer::win32::SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = w == nullptr || nIndex != GWL_STYLE;
    if (fails)
        return 0;
    const DWORD old = w->style;
    // Showing and hiding are ShowWindow's and SetWindowPos's.
    const DWORD style = ((DWORD)dwNewLong & ~(DWORD)WS_VISIBLE) | (old & WS_VISIBLE);
    reshape(w, style, w->outer);
    return (LONG)old;
}

BOOL layer::win32::SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = w == nullptr;
    if (fails)
        return 0;
    RECT outer = w->outer;
    if (!(uFlags & SWP_NOMOVE))
        outer = RECT{X, Y, X + width_of(outer), Y + height_of(outer)};
    if (!(uFlags & SWP_NOSIZE))
        outer = RECT{outer.left, outer.top, outer.left + cx, outer.top + cy};
    reshape(w, w->style, outer);
    if (uFlags & SWP_SHOWWINDOW)
        layer::set_visible(w, true);
    if (uFlags & SWP_HIDEWINDOW)
        layer::set_visible(w, false);
    return 1;
}

BOOL layer::win32::AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD)
{
    // The game's window has no menu.
    const bool fails = lpRect == nullptr || bMenu != 0;
    if (!fails) {
        const RECT f = layer::border_of(dwStyle);
        *lpRect = RECT{lpRect->left - f.left,
                       lpRect->top - f.top,
                       lpRect->right + f.right,
                       lpRect->bottom + f.bottom};
    }
    return fails ? 0 : 1;
}

BOOL layer::win32::GetClientRect(HWND hWnd, LPRECT lpRect)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = w == nullptr || lpRect == nullptr;
    const RECT r = fails ? NO_RECT : client_size_rect(w);
    if (!fails)
        *lpRect = r;
    return fails ? 0 : 1;
}

BOOL layer::win32::ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = w == nullptr || lpPoint == nullptr;
    if (!fails) {
        const RECT c = layer::client_on_screen(w);
        lpPoint->x += c.left;
        lpPoint->y += c.top;
    }
    return fails ? 0 : 1;
}

BOOL layer::win32::SystemParametersInfoA(UINT uiAction, UINT, PVOID pvParam, UINT)
{
    RECT work{0, 0, 0, 0};
    const bool fails = uiAction != SPI_GETWORKAREA || pvParam == nullptr || !work_area(&work);
    const RECT r = fails ? NO_RECT : work;
    if (!fails)
        *(RECT *)pvParam = r;
    return fails ? 0 : 1;
}

HDC layer::win32::BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = w == nullptr || lpPaint == nullptr;
    if (fails)
        return nullptr;
    layer::begin_paint(w, lpPaint);
    return lpPaint->hdc;
}

BOOL layer::win32::EndPaint(HWND, const PAINTSTRUCT *)
{
    return 1;
}

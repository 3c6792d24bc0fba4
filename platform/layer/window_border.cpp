// The window's style, border and place, its client area, and WM_PAINT.
#include "platform/layer/window.h"

#include "platform/desktop/present.h"
#include "platform/desktop/window_manager.h"
#include "platform/layer/ddraw.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/layer/queue.h"

#include <algorithm>

namespace {

// The layer's border: a sizing border of 8 pixels and a caption of 23. Only until the window manager has bordered a window: from
// then on its decorations are the border of every bordered style.
constexpr LONG SIZING_BORDER = 8;
constexpr LONG CAPTION = 23;

RECT wm_border{0, 0, 0, 0};
bool wm_border_known = false;
RECT sdl_knew{0, 0, 0, 0};  // the border SDL last reported
// A window manager that has bordered the window before moves it as it borders it
// anew (after full screen): that first move is not the player's.
bool bordering_again = false;

// The states the manager gives a window, each with a border of its own (openbox
// drops a maximised window's sides) and the size and place it chose; the game's
// styles never ask for them.
constexpr Uint32 MANAGER_STATES = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;

// What a call that fails reports of a rectangle.
constexpr RECT NO_RECT{0, 0, 0, 0};

// The one device context BeginPaint hands out: drawing on it lands nowhere.
int paint_dc_tag;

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
    SDL_Rect usable{0, 0, 0, 0};
    if (layer::trace::seam_work_area(r))
        return true;
    if (!layer::start_video() || SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return false;
    *r = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return true;
}

// What the style asks of SDL's window: a border, and one the user may resize.
void ask_border(layer::Window *w)
{
    const RECT f = layer::border_of(w->style);
    w->asked_bordered = f.top > 0 || f.left > 0;
    w->asked_resizable = (w->style & WS_THICKFRAME) != 0;
}

}  // namespace

namespace layer {

RECT border_of(DWORD style)
{
    const LONG side = (style & WS_THICKFRAME) ? SIZING_BORDER : 0;
    const LONG top = side + ((style & WS_CAPTION) == WS_CAPTION ? CAPTION : 0);
    // Where no window manager runs, no border will come: none is made room for.
    if (layer::full_screen_answer() == layer::FullScreenAnswer::none)
        return RECT{0, 0, 0, 0};
    if (wm_border_known && (side > 0 || top > 0))
        return wm_border;
    return RECT{side, top, side, side};
}

void set_visible(Window *w, bool on)
{
    if (on) {
        w->style |= WS_VISIBLE;
        // A compositor that places windows placed this one when it first showed it,
        // borderless (the full screen's popup, as large as the desktop: at the work
        // area's corner), and keeps that place: the border now hangs outside it, over
        // the panel. One frame first, so that the compositor takes its full screen
        // down; then shown afresh, the window is placed anew with its border.
        const bool anew = w->asked_bordered && !w->placed_bordered &&
                          (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_SHOWN) &&
                          layer::system_places_windows();
        if (anew) {
            present_black();
            SDL_HideWindow(w->sdl);
        }
        w->placed_bordered = w->placed_bordered || w->asked_bordered;
        SDL_ShowWindow(w->sdl);
    } else {
        w->style &= ~(DWORD)WS_VISIBLE;
        SDL_HideWindow(w->sdl);
    }
}

void learn_border(Window *w)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (w->fullscreen || !w->asked_bordered || (SDL_GetWindowFlags(w->sdl) & MANAGER_STATES) ||
        SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right) != 0)
        return;
    const RECT f{left, top, right, bottom};
    if (same(f, sdl_knew))
        return;
    // SDL places the client area by the border it knows of, none until the window
    // manager says: place it once more then.
    const bool first = sdl_knew.top <= 0;
    sdl_knew = f;
    if (top <= 0)
        return;
    const RECT c = client_on_screen(w);
    if (!first) {
        // A window the manager bordered already is where the manager has put it:
        // the new border is taken up for the shapes to come, nothing is moved.
        wm_border = f;
        wm_border_known = true;
        w->outer = RECT{c.left - f.left, c.top - f.top, c.right + f.right, c.bottom + f.bottom};
        return;
    }
    if (same(f, border_of(w->style))) {
        apply_shape(w);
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
    apply_shape(w);
    resized_from(w, before);
}

void forget_border()
{
    wm_border = RECT{0, 0, 0, 0};
    wm_border_known = false;
    sdl_knew = RECT{0, 0, 0, 0};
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
    // The game's styles are never maximised: a shape it asks for is a normal window's,
    // though SDL, leaving full screen, has just asked to maximise a window that was.
    if (SDL_GetWindowFlags(w->sdl) & MANAGER_STATES)
        SDL_RestoreWindow(w->sdl);
    const RECT f = border_of(w->style);
    bordering_again =
        bordering_again || (wm_border_known && !w->asked_bordered && (f.top > 0 || f.left > 0));
    ask_border(w);
    SDL_SetWindowBordered(w->sdl, w->asked_bordered ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(w->sdl, w->asked_resizable ? SDL_TRUE : SDL_FALSE);
    const RECT c = client_on_screen(w);
    SDL_SetWindowSize(
        w->sdl, std::max<int>(1, (int)width_of(c)), std::max<int>(1, (int)height_of(c)));
    SDL_SetWindowPosition(w->sdl, (int)c.left, (int)c.top);
}

SDL_Window *create_shaped(Window *w, const char *caption, bool full_screen)
{
    ask_border(w);
    const RECT c = client_on_screen(w);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!w->asked_bordered)
        flags |= SDL_WINDOW_BORDERLESS;
    if (w->asked_resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // SDL asks the manager for full screen again once the window is shown, and waits
    // until its shape changes: made full screen already, it would wait in vain. One
    // row short, the manager's answer ends the wait at once.
    const int short_row = full_screen ? 1 : 0;
    SDL_Window *sdl = SDL_CreateWindow(caption,
                                       (int)c.left,
                                       (int)c.top,
                                       std::max<int>(1, (int)width_of(c)),
                                       std::max<int>(1, (int)height_of(c) - short_row),
                                       flags);
    if (sdl != nullptr && full_screen)
        SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return sdl;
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

void window_event(const SDL_WindowEvent &e)
{
    if (e.event == SDL_WINDOWEVENT_EXPOSED)
        present_again();  // in either mode, all of it
    Window *w = current_window();
    if (w == nullptr || e.windowID != SDL_GetWindowID(w->sdl) || w->fullscreen)
        return;
    learn_border(w);
    const RECT c = client_on_screen(w);
    if (e.event == SDL_WINDOWEVENT_MOVED) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(w->sdl, &x, &y);
        if (bordering_again) {
            bordering_again = false;
            if (x != c.left || y != c.top)
                apply_shape(w);
            return;
        }
        w->outer.left += x - c.left;
        w->outer.right += x - c.left;
        w->outer.top += y - c.top;
        w->outer.bottom += y - c.top;
    } else if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The size SDL has now, not the event's: a size the layer set since is no change.
        int cw = 0, ch = 0;
        SDL_GetWindowSize(w->sdl, &cw, &ch);
        if (cw == width_of(c) && ch == height_of(c))
            return;
        w->outer.right += cw - width_of(c);
        w->outer.bottom += ch - height_of(c);
        client_resized(cw, ch);
        invalidate(w, nullptr, true);
        const WPARAM kind =
            (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MAXIMIZED) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        post(w->handle, WM_SIZE, kind, (LPARAM)(((DWORD)ch << 16) | ((DWORD)cw & 0xFFFF)));
    } else if (e.event == SDL_WINDOWEVENT_EXPOSED) {
        invalidate(w, nullptr, false);
    }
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

LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = LAYER_FAILS(SetWindowLong) || w == nullptr || nIndex != GWL_STYLE;
    LAYER_NOTE(
        "SetWindowLongA", nIndex, layer::trace::hex((DWORD)dwNewLong), layer::trace::failed(fails));
    if (fails)
        return 0;
    const DWORD old = w->style;
    // Showing and hiding are ShowWindow's and SetWindowPos's.
    const DWORD style = ((DWORD)dwNewLong & ~(DWORD)WS_VISIBLE) | (old & WS_VISIBLE);
    reshape(w, style, w->outer);
    return (LONG)old;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = LAYER_FAILS(SetWindowPos) || w == nullptr;
    LAYER_NOTE("SetWindowPos",
               (long)(intptr_t)hWndInsertAfter,
               layer::trace::at(X, Y),
               cx,
               cy,
               layer::trace::hex(uFlags),
               layer::trace::failed(fails));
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

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    // The game's window has no menu.
    const bool fails = LAYER_FAILS(AdjustWindowRect) || lpRect == nullptr || bMenu != 0;
    if (!fails) {
        const RECT f = layer::border_of(dwStyle);
        *lpRect = RECT{lpRect->left - f.left,
                       lpRect->top - f.top,
                       lpRect->right + f.right,
                       lpRect->bottom + f.bottom};
    }
    LAYER_NOTE("AdjustWindowRectEx",
               layer::trace::hex(dwStyle),
               bMenu,
               layer::trace::hex(dwExStyle),
               layer::trace::placed(lpRect != nullptr ? lpRect : &NO_RECT),
               layer::trace::failed(fails));
    return fails ? 0 : 1;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = LAYER_FAILS(GetClientRect) || w == nullptr || lpRect == nullptr;
    const RECT r = fails ? NO_RECT : client_size_rect(w);
    if (!fails)
        *lpRect = r;
    LAYER_NOTE("GetClientRect", layer::trace::rect(r), layer::trace::failed(fails));
    return fails ? 0 : 1;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = LAYER_FAILS(ClientToScreen) || w == nullptr || lpPoint == nullptr;
    const POINT in = lpPoint != nullptr ? *lpPoint : POINT{0, 0};
    if (!fails) {
        const RECT c = layer::client_on_screen(w);
        lpPoint->x += c.left;
        lpPoint->y += c.top;
    }
    const POINT out = lpPoint != nullptr ? *lpPoint : POINT{0, 0};
    LAYER_NOTE(
        "ClientToScreen", in.x, in.y, layer::trace::at(out.x, out.y), layer::trace::failed(fails));
    return fails ? 0 : 1;
}

BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    RECT work{0, 0, 0, 0};
    const bool fails = LAYER_FAILS(SystemParametersInfo) || uiAction != SPI_GETWORKAREA ||
                       pvParam == nullptr || !work_area(&work);
    const RECT r = fails ? NO_RECT : work;
    if (!fails)
        *(RECT *)pvParam = r;
    LAYER_NOTE("SystemParametersInfoA",
               layer::trace::hex(uiAction),
               uiParam,
               fWinIni,
               layer::trace::rect(r),
               layer::trace::failed(fails));
    return fails ? 0 : 1;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = LAYER_FAILS(BeginPaint) || w == nullptr || lpPaint == nullptr;
    LAYER_NOTE("BeginPaint",
               layer::trace::placed(!fails && w->invalid ? &w->update : &NO_RECT),
               layer::trace::failed(fails));
    if (fails)
        return nullptr;
    layer::begin_paint(w, lpPaint);
    return lpPaint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT *)
{
    LAYER_NOTE("EndPaint");
    return 1;
}

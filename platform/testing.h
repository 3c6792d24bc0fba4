// The test seam of the SDL layer: Linux test builds only (target
// blokfall_platform_seam). With it a test runs WinMain itself, start to
// finish, with no display, and checks what a player would see.
//
// How the seam behaves, exactly:
// - Always on in the seam build: the seam's backend (platform/seam/test_*.cpp) in
//   place of the desktop's for the window, what comes in and the clock: the virtual
//   clock (starting at 0 until reset says otherwise). Call reset() first in a test.
// - The window is only a record of what the layer asked of it; nothing is presented.
//   GetSystemMetrics gives the display's size (1024 x 768, as SDL's dummy display).
// - PeekMessageA: the backend's events first, then the queue in order; WM_QUIT only when
//   nothing else waits. Only when both are empty does the idle hook run (never
//   inside itself); afterwards the queue is looked at once more. A hook that
//   posts nothing and moves no clock leaves the loop spinning: end with Escape.
// - MsgWaitForMultipleObjectsEx honours its wake mask (QS_KEY, QS_POSTMESSAGE, with
//   WM_QUIT and any message a test posts that is not a key, and QS_PAINT; no mouse
//   message is ever made) and MWMO_INPUTAVAILABLE:
//   it returns at once for a queued message of a kind in the mask that came since the
//   thread last looked (PeekMessageA, or the end of a wait), or with the flag for any
//   queued, seen or not; otherwise at once too (WAIT_TIMEOUT), unless let_waits_pass is
//   on. During a wait only such a message ends it: a scheduled event that posts
//   nothing of the kind lets it go on.
// - press_key: down then up, both to the current window. lParam: repeat count
//   1; bit 29 with alt; up adds bits 30 and 31. alt, F10 and VK_MENU give the
//   WM_SYS... pair. request_close() goes through the backend's close event, so it
//   reaches the procedure as WM_CLOSE from the queue; DefWindowProcA destroys.
//   Alt+Enter takes no default course: the layer never changes the display by itself.
// - DefWindowProcA and the system menu, as on Windows: a lone Alt's release (Alt
//   down, then its up with no other key's message reaching DefWindowProcA between;
//   repeats keep it alone), F10's release, and Alt+Space's down send WM_SYSCOMMAND
//   SC_KEYMENU to the procedure (lParam 0, or ' ' for Alt+Space). A SC_KEYMENU that
//   reaches DefWindowProcA is journalled as "MenuLoop": Windows would run its menu
//   loop there, holding the program until a key ends it. The layer runs none.
// - WM_PAINT comes from the queue once nothing else waits (after WM_QUIT), and
//   again until the window is validated (BeginPaint, DefWindowProcA);
//   UpdateWindow sends it at once. The client area is invalidated (with erasing) by
//   a new client size and restoring the window's primary; by InvalidateRect; and
//   (without) when the backend says the window was uncovered. Not at creation. Erasing
//   fills the update rectangle black (the class brush), outside full screen.
// - The window: one class, one window. The style decides the border
//   (WS_OVERLAPPEDWINDOW bordered and resizable, WS_POPUP none); AdjustWindowRectEx's
//   border is 8 pixels a side and a 23-pixel caption (WS_OVERLAPPEDWINDOW: -8 -31 +8 +8;
//   with a menu it fails: the game's window has none; a real window manager's border
//   replaces it once it has bordered the window, never in the seam). The backend's
//   window is the client area, placed where the outer rectangle puts it; a new client
//   size sends WM_SIZE (SetWindowLongA GWL_STYLE, SetWindowPos: at once; a resize by the
//   user: posted). SetWindowLongA keeps the window shown or hidden as it was.
//   SystemParametersInfoA(SPI_GETWORKAREA) gives the backend's work area
//   (the seam's: 0 0 1024 768), or the work area set_work_area gave.
// - The display levels: exclusive (0x13) turns the window into the desktop-sized
//   full screen, the page scaled on it; the normal level (DDSCL_NORMAL) leaves the
//   window as the game shaped it. SetDisplayMode and a primary with a back buffer
//   need the exclusive level (else DDERR_NOEXCLUSIVEMODE). A change of level on one
//   device loses every surface; those made at the other level never restore
//   (DDERR_WRONGMODE). Releasing the device gives the desktop back.
// - The primary at the normal level is the client area, pixel for pixel (its size
//   follows the window's, black when it changes). Blt onto it takes the destination
//   rectangle in screen coordinates (null: the whole desktop) and clips it to the
//   client area; each such Blt shows the client area at once. Enlarging samples
//   the nearest pixel at each pixel's centre (whole scales are exact); shrinking
//   averages the area. Onto any other surface the
//   destination must lie inside unless a clipper is set; every source rectangle
//   must lie inside its source (else DDERR_INVALIDRECT). BltFast onto it fails.
// - Lost surfaces (lose_surfaces, a change of level), the seam's own: nothing takes a
//   surface away on Linux. Flip, Blt, BltFast (either side lost) and GetDC answer
//   DDERR_SURFACELOST, IsLost too (a primary: itself or its back buffer).
//   RestoreAllSurfaces gives memory again filled with a magenta and grey 4 x 4
//   checker, never black. A failed restore answers DDERR_WRONGMODE.
// - CreateWindowExA sends WM_CREATE to the procedure (whose answer changes nothing).
//   DestroyWindow sends WM_DESTROY before it returns; messages still queued for
//   the window reach nobody afterwards (DispatchMessageA drops them).
// - fail(): the next `times` calls of that kind report failure (0, null or an
//   HRESULT other than DD_OK); the call is still journalled, with " failed".
//   Call::GetDC counts every surface's GetDC, the image loads' included; a
//   second GetDC before ReleaseDC fails too. fail_load_image() matches the
//   name exactly as passed to LoadImageA.
// - Surfaces: RGB565, black when made. The primary owns its back buffer; the
//   back buffer from GetAttachedSurface holds one more reference; a surface holds
//   one on the clipper set on it. Release returns the references left; the device
//   is one object, DirectDrawCreateEx fails while it exists.
//   live_display_objects() counts device, surfaces and clippers.
// - Text: cells 8 x 16 (DejaVu Sans Mono 13 pt), each filled with the
//   background colour; a DC starts with text black and background white.
// - MessageBoxA: recorded, and "caption: text" goes to standard error.
//
// Journal lines (`line`), one per call, every Release included; " failed" is
// appended when the call reports failure, " lost" when it answers
// DDERR_SURFACELOST. Objects by name: "primary", "back", "offscreen" until a BitBlt
// from a loaded bitmap names the surface after the bitmap's file (whole, as passed to
// LoadImageA), "device", "clipper", "brush". Rectangles: left top right bottom.
//   RegisterClassA Blokfall
//   CreateWindowExA Blokfall 0 0 1024 768
//   ShowWindow 1          UpdateWindow          DestroyWindow
//   PostQuitMessage 0
//   DirectDrawCreateEx
//   SetCooperativeLevel 0x13
//   SetDisplayMode 640 480 16 0 0
//   CreateSurface primary 1        CreateSurface offscreen 20 20
//   GetAttachedSurface back
//   LoadImageA red.bmp             GetObjectA red.bmp
//   CreateCompatibleDC             SelectObject red.bmp
//   BitBlt 0 0 20 20 red.bmp 0 0   DeleteDC          DeleteObject red.bmp
//   GetDC back                     ReleaseDC back
//   SetTextColor 0x00ff7f00        SetBkColor 0x00000000
//   TextOutA 10 50 12 Instructions
//   BltFast 220 80 red.bmp 0 0 20 20 16   (x y source rect flags; rect as passed)
//   Flip
//   Release red.bmp                Release device     Release clipper
//   MessageBoxA Blokfall Error Loading Image
//   MenuLoop 0x0                   (a SC_KEYMENU that reached DefWindowProcA; its lParam)
// The window mode's calls, and the lost display's:
//   SetCooperativeLevel 0x8
//   CreateClipper                  SetHWnd 0          SetClipper primary clipper
//   Blt primary 192 113 832 593 offscreen 0 0 640 480 0x1000000
//       (destination, its rect or null, source or null, its rect or null, flags)
//   IsLost back lost               RestoreAllSurfaces
//   SetWindowLongA -16 0x10cf0000   (index, value)
//   SetWindowPos 0 184 82 656 519 0x60      (insert after, x y cx cy, flags)
//   AdjustWindowRectEx 0xcf0000 0 0x0 -8 -31 648 488   (style menu ex, the result)
//   GetClientRect 0 0 640 480
//   ClientToScreen 0 0 192 113     (the point given, the point returned)
//   SystemParametersInfoA 0x30 0 0 0 0 1024 768      (action param ini, the rect)
//   BeginPaint 0 0 640 480         EndPaint           (the rectangle to paint)
// The seam's own window calls (below), which only tests make:
//   GetWindowRect 184 82 840 601
//   InvalidateRect null 1          (rect or null; erase)
// Failure on demand has a kind for each call whose failure the game tests
// (platform/boundary.h), and none for the others: the window calls whose results it
// ignores, BltFast and IsLost (tested only for a loss, which lose_surfaces decides),
// and the seam's own calls.
// Not journalled: PeekMessageA, TranslateMessage, DispatchMessageA,
// DefWindowProcA (but for the MenuLoop note), timeGetTime, GetSystemMetrics, LoadCursorA, LoadIconA,
// GetStockObject.
// Entry fields: x, y for BltFast, TextOutA, BitBlt; the rectangle's left and top
// for Blt (the destination), AdjustWindowRectEx (the result), GetWindowRect,
// InvalidateRect and BeginPaint; the point returned for
// ClientToScreen. count for TextOutA; `what` the source, text, object, file or
// colour named in the line. `line` is the
// whole line, the call's name first.
// With set_journal(false) no layer call allocates after set-up (the visible page
// is a fixed buffer); the journal itself allocates.
#ifndef BLOKFALL_PLATFORM_TESTING_H
#define BLOKFALL_PLATFORM_TESTING_H

#include "platform/backend.h"
#include "platform/layer/faults.h"
#include "platform/layer/win32_extra.h"
#include "platform/win32.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Window calls the game never makes, for the tests (platform/seam/seam_window.cpp).
// The outer rectangle in screen coordinates. 0 on failure.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
// Marks (part of) the client area for WM_PAINT; null: all of it. bErase: black first.
BOOL InvalidateRect(HWND hWnd, const RECT *lpRect, BOOL bEraseBkgnd);

namespace seam {

// A fresh layer for one run of WinMain: no window, the virtual clock at start_ms, an
// empty queue and journal, no failures, no idle hook.
// Tears down whatever an earlier run left.
void reset(uint32_t start_ms = 0);

// ---- the virtual clock: timeGetTime() reads it ------------------------------
void set_clock(uint32_t now_ms);
void advance_clock(uint32_t ms);

// ---- input --------------------------------------------------------------------
// The queue holds 10 000 messages, as a thread's queue on Windows does: a post past
// that fails (false) and changes nothing queued.
// A key pressed and let go, as the layer would deliver it: WM_KEYDOWN (or
// WM_SYSKEYDOWN for F10 and with alt) with the virtual-key code, then the key-up.
// False when either did not fit.
bool press_key(UINT vk, bool alt = false);
// Any message to the game's window (the window last created), at the queue's end.
bool post_message(UINT message, WPARAM wParam, LPARAM lParam = 0);
// A close request from the window system: becomes WM_CLOSE.
void request_close();
// Any event as the backend brings it in (platform/backend.h), at the end of its queue:
// a key with its virtual-key code, an expose, the focus, a change of state.
void push_event(const backend::Event &event);
// The window system places the window's client area (screen coordinates), maximised or
// not: the record takes it, and a resize and a move come in, each where it applies.
void window_system_places(const RECT &client, bool maximised = false);

// Called whenever PeekMessageA finds the queue empty; after it, PeekMessageA
// looks again and returns a message if the hook posted one. A scenario feeds
// its next step here (keys, clock) and ends with Escape. Null clears it.
void on_idle(std::function<void()> hook);

// ---- the main loop's waits ------------------------------------------------------
// Off (the default, after reset): MsgWaitForMultipleObjectsEx returns at once and the
// idle hook moves the clock, as scenarios always have. On: a wait that finds nothing
// queued moves the virtual clock by its timeout (a zero wait, one pass of polling, by
// 1 ms), or only as far as the next event scheduled with at(), which then runs and
// wakes the wait if it posted (or pushed an event that makes) a message the wait's
// mask names; else the wait goes on to its end. A wait of 2^31 ms or more (a game that
// would sleep for weeks) runs everything scheduled, in order, as one that long would.
void let_waits_pass(bool on);
// Runs `what` (press a key, close the window, ...) in the first wait that reaches
// at_ms; in scheduling order at equal times.
void at(uint32_t at_ms, std::function<void()> what);
// Every wait that found nothing queued while waits pass: the clock as it began and
// the timeout asked for.
struct Wait {
    uint32_t at_ms;
    uint32_t timeout_ms;
};
const std::vector<Wait> &waits();
// While waits pass: every wait with a timeout above 0 (not INFINITE) comes back
// how_late(the wait) ms after its timeout, as on a busy machine; an event scheduled
// before that still wakes it at its own time. Null (after reset): on time.
void late_waits(std::function<uint32_t(const Wait &)> how_late);
// The clock at every page shown (a Flip, or a whole page onto the window) while waits pass.
const std::vector<uint32_t> &pages_shown_at();

// ---- failure on demand ----------------------------------------------------------
// The kinds are the layer's own list (platform/layer/faults.h): every call whose result
// the game tests.
using Call = layer::Fault;
// The next `times` calls of that kind fail (as their real counterparts report failure).
void fail(Call call, int times = 1);
// For as long as stop_failing is not called: a restore while the program is still in
// the background, say.
constexpr int ALWAYS = 1 << 30;
void stop_failing(Call call);

// ---- the display taken away -----------------------------------------------------
// Every surface that exists is lost, as on a switch away from the program: Flip, Blt,
// BltFast and GetDC answer DDERR_SURFACELOST and IsLost says so until the surface is
// restored (RestoreAllSurfaces). A restored surface holds a garbage pattern.
void lose_surfaces();
// Every LoadImageA of this file name returns null.
void fail_load_image(const std::string &file_name);
// The display goes away (the compositor ends): the backend's display_lost event. The
// layer closes the window for it, as the window system's close does.
void lose_display();

// ---- the desktop ------------------------------------------------------------------
// Until the next reset, SystemParametersInfoA(SPI_GETWORKAREA) answers this work area
// in place of the whole display (a desktop larger or smaller than it, say). GetSystemMetrics
// still gives the display's size.
void set_work_area(const RECT &work);
// What answers a full-screen request: no window manager (nothing borders a window
// either), one that changes the window's shape, or the system (the default).
enum class FullScreenAnswer { none, shape_change, system };
// Until the next reset, the backend answers as if that were what runs.
void force_full_screen_answer(FullScreenAnswer answer);

// ---- what the game did ----------------------------------------------------------
// One platform call, in the order made. `line` is the whole entry as text, for
// replays: the call's name and its arguments, e.g.
//   "BltFast 220 80 red.bmp 0 0 20 20 16"
//   "TextOutA 10 50 12 Instructions"
//   "Flip"   "Release red.bmp"   "MessageBoxA Blokfall Error Loading Image"
struct JournalEntry {
    std::string call;  // "BltFast", "TextOutA", "Flip", "Release", "MessageBoxA", "LoadImageA", ...
    long x = 0;        // position, where the call has one
    long y = 0;
    int count = 0;  // TextOutA's count
    // The blit source ("background.bmp", "red.bmp", ... by the file its pixels
    // came from; "back" and "primary" for the chain), the text drawn (count bytes),
    // the object released ("device", "primary", "back", or a file name), the
    // file loaded, or the message box's text.
    std::string what;
    std::string line;
};
const std::vector<JournalEntry> &journal();
void clear_journal();
// Off for benchmarks: no entry is made.
void set_journal(bool on);
// Off for benchmarks: the test backend keeps no picture (visible_page, shown_window),
// as the journal keeps no entry. On again after each reset.
void set_picture(bool on);

// The visible page: 640 x 480 RGB565, row by row, as the test backend was given it to
// show. Full screen: the page shown by the latest Flip. Window: the 640 x 480 source of
// the latest Blt of a whole 640 x 480 surface onto the primary, at 1x, as it was at
// that Blt, however it was stretched (a client area of 640 x 480 showing its own pixels
// counts as one). Empty before the first of either.
std::vector<uint16_t> visible_page();
uint16_t visible_pixel(int x, int y);

// The client area of the window at the normal level as last drawn (stretched page,
// bars, erasing): RGB565, row by row. Empty without a primary at the normal level.
struct ClientArea {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    uint16_t at(int x, int y) const
    {
        return pixels[(size_t)y * (size_t)width + (size_t)x];
    }
};
ClientArea client_area();
// The window as the player sees it, at its size, in either mode: the page scaled onto
// its rectangle (the letterbox at full screen, the Blt's in a window), every other
// pixel black; the client area's own pixels where something else drew on them and
// showed them. RGB565, row by row. Empty before anything was shown since the reset.
ClientArea shown_window();

// The game's window as the layer made it, from the backend's record of it.
struct WindowShape {
    bool exists = false;
    bool fullscreen = false;  // the exclusive level's desktop-sized page
    bool bordered = false;    // a caption and border (from the style)
    bool resizable = false;
    bool visible = false;
    bool icon = false;        // carries the program's icon (the class's, from LoadIconA)
    RECT client{0, 0, 0, 0};  // in screen coordinates
};
WindowShape window_shape();

struct MessageBoxShown {
    std::string caption;
    std::string text;
};
const std::vector<MessageBoxShown> &message_boxes();

// Display objects (device and surfaces) that still hold references.
int live_display_objects();
// Loaded bitmaps and memory device contexts not yet deleted.
int live_gdi_objects();

}  // namespace seam

#endif

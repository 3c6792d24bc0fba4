// What a platform does for the Windows part of the layer (platform/layer/), and all it
// does: show the page, bring events in, keep time, wait, draw the font's glyphs, show a
// message. The layer calls every function here, on the game's one thread; nothing here
// calls the layer back. Two backends implement it: the desktop's (platform/desktop/,
// SDL2 and X11) and the tests' (platform/seam/: a virtual clock, scheduled events and a
// record of what is shown). Files are the backend's too: platform/file_sync.h.
#ifndef BLOKFALL_PLATFORM_BACKEND_H
#define BLOKFALL_PLATFORM_BACKEND_H

#include "platform/pixels.h"
#include "platform/pixels/changes.h"

#include <cstdint>

namespace backend {

// ---- the display and the window --------------------------------------------------

// The window's shape as the layer wants it: its client area on the desktop, and what
// the window system is asked for around it.
struct Shape {
    pixels::Rect client;
    bool bordered;
    bool resizable;
    bool full_screen;  // the desktop's size, no border, over everything
};

// CreateWindowExA, before the first window (the desktop's size and work area start it
// too): false when no display can be had. Once started, true at once.
bool start_display();
// The layer's stop (a seam reset) and the program's end (the desktop's main): the
// window and the display given back.
void stop_display();
// GetSystemMetrics: the desktop's size in pixels; 0 without a display.
int desktop_width();
int desktop_height();
// SystemParametersInfoA: the part of the desktop windows may cover; false when unknown.
bool work_area(pixels::Rect *area);
// AdjustWindowRectEx and every shape: whether anything will border a window (a window
// manager, or the system); where nothing will, the layer makes no room for a border.
bool borders_come();

// CreateWindowExA: the one window, hidden, in this shape (full_screen: a popup over the
// whole desktop), with the program's icon when `icon`. False when none can be made, or
// when no window system would show it (the player could never see it).
bool open_window(const char *caption, const Shape &shape, bool icon);
// DestroyWindow, and the layer's stop.
void close_window();
// ShowWindow, SetWindowPos: shown or hidden.
void show_window(bool visible);
// SetWindowLongA, SetWindowPos, the display device's level: the window takes the shape.
void reshape_window(const Shape &shape);
// After each event of the window: how far the window system's border reaches beyond the
// client area on each side (all 0 until it has bordered the window); false where it
// cannot be asked (no window, full screen, maximised or minimised).
struct Border {
    int left, top, right, bottom;
};
bool window_border(Border *border);
// After a move or a resize: where the window system has the client area now.
pixels::Rect window_area();

// ---- the picture -----------------------------------------------------------------

// What a present's `n` may say in place of a count of changed rectangles.
constexpr int COMPARE = pixels::COMPARE;  // compare the page with the one last shown
constexpr int ALL = pixels::ALL;          // draw all of it again

// Flip (the whole page; destination null: the largest 4:3 rectangle of the window,
// centred, as the window is now) and each Blt onto the window's primary (the game's
// rectangle in client pixels, which may reach past the window; the page, or the
// primary's own pixels where something else drew on them): rectangle `source` of
// `page` scaled onto `destination`, the rest of the window black. Only the n `changed`
// rectangles (page pixels) differ from what was last shown, or n is COMPARE or ALL.
// The backend keeps the one copy of the page shown; all of the window is drawn again
// where it showed something else (another size, another place, black).
void present(const pixels::Image &page, pixels::Rect source, const pixels::Rect *destination,
             const pixels::Rect *changed, int n);
// ShowWindow before the first page, WM_PAINT's erasing: part of the window (null: all
// of it) black.
void present_black(const pixels::Rect *part = nullptr);
// An expose: all of the window again from the page last shown; black where what was
// last shown was no page (the layer shows the primary's own pixels again itself).
void present_again();

// ---- what comes in ---------------------------------------------------------------

enum class EventKind {
    key,           // a key went down or up; `vk` its Windows virtual-key code
    close,         // the player closed the window
    display_lost,  // the display went away: the program must end
    exposed,       // part of the window must be shown again
    moved,         // the window system moved the window (window_area says where)
    resized,       // the window system resized it; `on`: maximised
    focus,         // the window gained (`on`) or lost the keyboard
    changed,       // anything else the window system did to it (shown, hidden, restored)
};
struct Event {
    EventKind kind;
    unsigned vk;
    bool on;      // key: down; focus: gained; resized: maximised
    bool repeat;  // key: held down, the system repeating it
    bool alt;     // key: with Alt held
};
// PeekMessageA and the waits, while the queue has room: the next event, false when none
// waits. The events of the window only once it is open.
bool next_event(Event *event);
// PeekMessageA found nothing to take: the backend may bring something now (the seam's
// idle hook); true when it did and the queue is to be looked at again.
bool idle();
// MsgWaitForMultipleObjectsEx with nothing queued: sleeps until an event may have come
// (true) or until the deadline on monotonic_ns's clock (false). `first`: the wait's first
// sleep; false when it sleeps on after events that did not end it.
constexpr int64_t NO_DEADLINE = INT64_MAX;
bool wait_for_event(int64_t deadline_ns, bool first);

// ---- time ------------------------------------------------------------------------

// timeGetTime, the queue's times and the waits' deadlines: nanoseconds on a clock that
// never goes back, counted from its first reading (the display's start, or before).
int64_t monotonic_ns();

// ---- text ------------------------------------------------------------------------

// TextOutA's cells: 8 x 16 pixels. A glyph is its coverage, 0 (background) to 255
// (text colour), a byte a pixel, row after row.
constexpr int CELL_W = 8;
constexpr int CELL_H = 16;
// DirectDrawCreateEx or the first TextOutA, whichever comes first, so that the
// first frame does not wait for the font; false when no font can be had.
bool open_font();
// The layer's stop, when open_font had a font.
void close_font();
// The cell of one byte of the game's text (its Windows-1252 character), the first
// time the byte is drawn: all 0 for a control byte, a space or a character the font
// lacks. May allocate; the layer keeps what it gets.
void draw_glyph(unsigned char byte, uint8_t coverage[CELL_W * CELL_H]);

// ---- messages --------------------------------------------------------------------

// MessageBoxA: shown to the player, and always written to standard error.
void show_message(const char *caption, const char *text);

}  // namespace backend

#endif

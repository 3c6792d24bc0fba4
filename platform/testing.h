// The test seam of the SDL layer: Linux test builds only (target
// blokfall_platform_seam). With it a test runs WinMain itself, start to
// finish, with no display, and checks what a player would see.
#ifndef BLOKFALL_PLATFORM_TESTING_H
#define BLOKFALL_PLATFORM_TESTING_H

#include "platform/win32.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace seam {

// A fresh layer for one run of WinMain: SDL's dummy video driver, the virtual
// clock at start_ms, an empty queue and journal, no failures, no idle hook.
// Tears down whatever an earlier run left.
void reset(uint32_t start_ms = 0);

// ---- the virtual clock: timeGetTime() reads it ------------------------------
void set_clock(uint32_t now_ms);
void advance_clock(uint32_t ms);

// ---- input --------------------------------------------------------------------
// A key pressed and let go, as the layer would deliver it: WM_KEYDOWN (or
// WM_SYSKEYDOWN for F10 and with alt) with the virtual-key code, then the key-up.
void press_key(UINT vk, bool alt = false);
// Any message to the game's window (the window last created), at the queue's end.
void post_message(UINT message, WPARAM wParam, LPARAM lParam = 0);
// A close request from the window system: becomes WM_CLOSE.
void request_close();

// Called whenever PeekMessageA finds the queue empty; after it, PeekMessageA
// looks again and returns a message if the hook posted one. A scenario feeds
// its next step here (keys, clock) and ends with Escape. Null clears it.
void on_idle(std::function<void()> hook);

// ---- failure on demand ----------------------------------------------------------
enum class Call {
    RegisterClass,
    CreateWindow,
    DirectDrawCreate,
    SetCooperativeLevel,
    SetDisplayMode,
    CreatePrimarySurface,
    GetAttachedSurface,
    CreateOffscreenSurface,
    GetDC,
};
// The next `times` calls of that kind fail (as their real counterparts report failure).
void fail(Call call, int times = 1);
// Every LoadImageA of this file name returns null.
void fail_load_image(const std::string &file_name);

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
    int count = 0;     // TextOutA's count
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

// The visible page after the latest Flip: 640 x 480 RGB565, row by row.
// Empty before the first flip.
std::vector<uint16_t> visible_page();
uint16_t visible_pixel(int x, int y);

struct MessageBoxShown {
    std::string caption;
    std::string text;
};
const std::vector<MessageBoxShown> &message_boxes();

// Display objects (device and surfaces) that still hold references.
int live_display_objects();

}  // namespace seam

#endif

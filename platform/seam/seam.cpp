// The test seam: posted input, pages, the window's shape; the clock, the waits and the
// window's record are the seam's backend's (test_clock.cpp, test_window.cpp).
#include "platform/layer/display_device.h"
#include "platform/layer/gdi.h"
#include "platform/layer/keys.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/layer/queue.h"
#include "platform/layer/stop.h"
#include "platform/layer/surface.h"
#include "platform/layer/window.h"
#include "platform/seam/lost_surfaces.h"
#include "platform/seam/state.h"
#include "platform/seam/test_backend.h"
#include "platform/seam/test_present.h"
#include "platform/seam/trace.h"
#include "platform/testing.h"

#include <algorithm>
#include <utility>

namespace {

using layer::PAGE_H;
using layer::PAGE_W;

// When each page was shown, on the virtual clock.
#define SEAM_API_STATE(X) X(std::vector<uint32_t>, shown_at, , {})
// Lets a test drive the layer and look at the outcome. Input goes in as messages posted to the
// current window, so it takes effect only when the queue is read. Pictures come back as copies,
// which stay valid while the layer draws on. Page times gather in shown_at as pages are shown, and
// reset clears them along with the rest of the seam's state.
SEAM_API_STATE(STATE_DEFINE)

HWND game_window()
{
    layer::Window *w = layer::current_window();
    return w != nullptr ? w->handle : nullptr;
}

}  // namespace

namespace layer::test_present {

void note_page_shown()
{
    // Pages shown while waits do not pass leave no time, so the list can be shorter than the
    // number of pages shown.
    if (seam::test_backend::waits_passing())
        shown_at.push_back(seam::test_backend::now_ms());
}

}  // namespace layer::test_present

namespace seam {

void reset(uint32_t start_ms)
{
    layer::stop();
    layer::trace::reset();
    layer::test_present::forget();
    reset_seam_state();
    // Comes last, because reset_seam_state also puts the clock's variables back and would undo the
    // start time.
    seam::test_backend::start_clock(start_ms);
}

bool press_key(UINT vk, bool alt)
{
    // Windows sends F10 and Alt itself as system keys even when Alt is not held with them; they
    // then go without the Alt bit.
    const UINT down = (alt || vk == VK_F10 || vk == VK_MENU) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = down == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP;
    const LPARAM alt_bit = alt ? layer::KEY_ALT_HELD : 0;
    // Both posts are made before the results are joined, so a failed key-down does not skip the
    // key-up. Alt+Enter becomes WM_SYSKEYDOWN and WM_SYSKEYUP, both with the Alt bit.
    const bool down_posted = layer::post(game_window(), down, vk, 1 | alt_bit);
    const bool up_posted =
        layer::post(game_window(), up, vk, 1 | alt_bit | layer::KEY_WAS_DOWN | layer::KEY_RELEASED);
    return down_posted && up_posted;
}

bool post_message(UINT message, WPARAM wParam, LPARAM lParam)
{
    return layer::post(game_window(), message, wParam, lParam);
}

// A reference to the live list: it grows with later pages and empties on reset, so copy it to
// compare before and after.
const std::vector<uint32_t> &pages_shown_at()
{
    return shown_at;
}

void set_picture(bool on)
{
    layer::test_present::keep_picture(on);
}

void lose_surfaces()
{
    layer::lost::lose_all();
}

std::vector<uint16_t> visible_page()
{
    const uint16_t *page = layer::test_present::shown_page();
    if (page == nullptr)
        return {};
    return std::vector<uint16_t>(page, page + (ptrdiff_t)PAGE_W * PAGE_H);
}

// Rows are packed, so (2, 1) reads index 642. Outside the page, or with no page shown, the result
// is 0, the same as a black pixel.
uint16_t visible_pixel(int x, int y)
{
    const uint16_t *page = layer::test_present::shown_page();
    if (page == nullptr || x < 0 || y < 0 || x >= PAGE_W || y >= PAGE_H)
        return 0;
    return page[(ptrdiff_t)y * PAGE_W + x];
}

namespace {

ClientArea copy_of(const pixels::Image *p)
{
    ClientArea area;
    area.width = p->w;
    area.height = p->h;
    area.pixels.resize((size_t)p->w * (size_t)p->h);
    for (int y = 0; y < p->h; y++) {
        // The pitch counts bytes and may exceed the row's pixels, so the step is made on a byte
        // pointer. With width 3 and pitch 8, row 2 starts at byte 16 and lands at index 6 of the
        // packed copy.
        const auto *row = (const uint16_t *)((const uint8_t *)p->pixels + (ptrdiff_t)y * p->pitch);
        std::copy(row, row + p->w, area.pixels.begin() + (ptrdiff_t)y * p->w);
    }
    return area;
}

}  // namespace

// Empty when there is no window primary, or when no image can be made to draw into.
ClientArea client_area()
{
    const layer::Surface *s = layer::window_primary();
    if (s == nullptr)
        return ClientArea{};
    const pixels::Image *p = s->pixels();
    if (p->pixels != nullptr)
        return copy_of(p);
    // A primary the game only stretches the page onto holds no pixels: what it shows.
    pixels::Image *drawn = pixels::new_image(p->w, p->h);
    if (drawn == nullptr)
        return ClientArea{};
    layer::draw_window_picture(drawn);
    ClientArea area = copy_of(drawn);
    // The temporary image belongs to this function, and area already has its own copy of the
    // pixels.
    pixels::free_image(drawn);
    return area;
}

ClientArea shown_window()
{
    const pixels::Image *p = layer::test_present::shown_window();
    return p != nullptr ? copy_of(p) : ClientArea{};
}

WindowShape window_shape()
{
    WindowShape shape;
    const layer::Window *w = layer::current_window();
    if (w == nullptr)
        return shape;
    // Fullscreen, border and resizing come from what the layer holds; visibility, icon and client
    // area come from the backend's record. Without a window neither is read.
    const test_backend::WindowRecord record = test_backend::window_record();
    shape.exists = true;
    shape.fullscreen = w->fullscreen;
    shape.bordered = w->asked_bordered;
    shape.resizable = w->asked_resizable;
    shape.visible = record.shown;
    shape.icon = record.icon;
    shape.client = record.client;
    return shape;
}

int live_display_objects()
{
    return layer::live_display_objects();
}
int live_gdi_objects()
{
    return layer::live_gdi_objects();
}

STATE_OF_FILE(seam_api, SEAM_API_STATE)

}  // namespace seam

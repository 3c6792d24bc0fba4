// The test seam: posted input, pages, the window's shape; the clock, the waits and the
// window's record are the seam's backend's (test_clock.cpp, test_window.cpp).
#include "platform/layer/ddraw.h"
#include "platform/layer/gdi.h"
#include "platform/layer/keys.h"
#include "platform/layer/layer.h"
#include "platform/layer/queue.h"
#include "platform/layer/stop.h"
#include "platform/layer/surface.h"
#include "platform/layer/window.h"
#include "platform/seam/hooks.h"
#include "platform/seam/test_backend.h"
#include "platform/seam/trace.h"
#include "platform/testing.h"

#include <algorithm>
#include <utility>

namespace {

using layer::PAGE_H;
using layer::PAGE_W;

std::vector<uint32_t> shown_at;
// The visible page is read in place from the front surface, which no one draws
// on until the next flip; it is copied into a fixed buffer only when that
// surface is about to be written to or freed.
uint16_t page[PAGE_W * PAGE_H];
const pixels::Image *front = nullptr;
bool page_shown = false;

const uint16_t *page_row(int y)
{
    if (front == nullptr)
        return page + (ptrdiff_t)y * PAGE_W;
    return (const uint16_t *)((const uint8_t *)front->pixels + (ptrdiff_t)y * front->pitch);
}

HWND game_window()
{
    layer::Window *w = layer::current_window();
    return w != nullptr ? w->handle : nullptr;
}

}  // namespace

namespace layer::trace {

void seam_page_shown(const pixels::Image *shown)
{
    if (seam::test_backend::waits_passing())
        shown_at.push_back(seam::test_backend::now_ms());
    if (shown->w != PAGE_W || shown->h != PAGE_H)
        return;
    front = shown;
    page_shown = true;
}

void seam_keep_page(const pixels::Image *pixels)
{
    if (pixels != front || front == nullptr)
        return;
    for (int y = 0; y < PAGE_H; y++) {
        const uint16_t *row = page_row(y);
        std::copy(row, row + PAGE_W, page + (ptrdiff_t)y * PAGE_W);
    }
    front = nullptr;
}

}  // namespace layer::trace

namespace seam {

void reset(uint32_t start_ms)
{
    layer::stop();
    seam::test_backend::reset_clock(start_ms);
    seam::test_backend::reset_window();
    shown_at.clear();
    layer::trace::reset();
    front = nullptr;
    page_shown = false;
}

bool press_key(UINT vk, bool alt)
{
    const UINT down = (alt || vk == VK_F10 || vk == VK_MENU) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = down == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP;
    const LPARAM alt_bit = alt ? layer::KEY_ALT_HELD : 0;
    const bool down_posted = layer::post(game_window(), down, vk, 1 | alt_bit);
    const bool up_posted =
        layer::post(game_window(), up, vk, 1 | alt_bit | layer::KEY_WAS_DOWN | layer::KEY_RELEASED);
    return down_posted && up_posted;
}

bool post_message(UINT message, WPARAM wParam, LPARAM lParam)
{
    return layer::post(game_window(), message, wParam, lParam);
}

const std::vector<uint32_t> &pages_shown_at()
{
    return shown_at;
}

void lose_surfaces()
{
    layer::lose_all_surfaces();
}

std::vector<uint16_t> visible_page()
{
    if (!page_shown)
        return {};
    std::vector<uint16_t> whole((size_t)PAGE_W * PAGE_H);
    for (int y = 0; y < PAGE_H; y++) {
        const uint16_t *row = page_row(y);
        std::copy(row, row + PAGE_W, whole.begin() + (ptrdiff_t)y * PAGE_W);
    }
    return whole;
}

uint16_t visible_pixel(int x, int y)
{
    if (!page_shown || x < 0 || y < 0 || x >= PAGE_W || y >= PAGE_H)
        return 0;
    return page_row(y)[x];
}

ClientArea client_area()
{
    ClientArea area;
    const layer::Surface *s = layer::window_primary();
    if (s == nullptr)
        return area;
    const pixels::Image *p = s->pixels();
    area.width = p->w;
    area.height = p->h;
    area.pixels.resize((size_t)p->w * (size_t)p->h);
    for (int y = 0; y < p->h; y++) {
        const auto *row = (const uint16_t *)((const uint8_t *)p->pixels + (ptrdiff_t)y * p->pitch);
        std::copy(row, row + p->w, area.pixels.begin() + (ptrdiff_t)y * p->w);
    }
    return area;
}

WindowShape window_shape()
{
    WindowShape shape;
    const layer::Window *w = layer::current_window();
    if (w == nullptr)
        return shape;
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

}  // namespace seam

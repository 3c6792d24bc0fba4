// The test seam: virtual clock, posted input, idle hook, pages, message boxes.
#include "platform/layer/ddraw.h"
#include "platform/layer/gdi.h"
#include "platform/layer/icon.h"
#include "platform/layer/keys.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/layer/queue.h"
#include "platform/layer/surface.h"
#include "platform/layer/window.h"
#include "platform/seam/hooks.h"
#include "platform/seam/test_present.h"
#include "platform/seam/trace.h"
#include "platform/testing.h"

#include <algorithm>
#include <utility>

namespace {

using layer::PAGE_H;
using layer::PAGE_W;

uint32_t virtual_ms = 0;
bool waits_pass = false;
std::function<uint32_t(const seam::Wait &)> wait_lateness;
std::vector<seam::Wait> waits_seen;
std::vector<uint32_t> shown_at;
struct Scheduled {
    uint32_t at_ms;
    std::function<void()> what;
};
std::vector<Scheduled> scheduled;  // by time, the earlier-scheduled first at equal times
std::function<void()> idle_hook;
bool in_idle_hook = false;
std::vector<seam::MessageBoxShown> boxes;
bool work_area_set = false;
RECT work_area{0, 0, 0, 0};
bool answer_forced = false;
layer::FullScreenAnswer forced_answer = layer::FullScreenAnswer::system;

HWND game_window()
{
    layer::Window *w = layer::current_window();
    return w != nullptr ? w->handle : nullptr;
}

}  // namespace

namespace layer::trace {

bool seam_active()
{
    return true;
}

bool seam_idle()
{
    if (!idle_hook || in_idle_hook)
        return false;
    // The hook may replace itself; run a copy.
    std::function<void()> hook = idle_hook;
    in_idle_hook = true;
    hook();
    in_idle_hook = false;
    return true;
}

uint32_t seam_clock_ms()
{
    return virtual_ms;
}

bool seam_wait(uint32_t timeout_ms, bool (*woken)())
{
    if (!waits_pass)
        return false;
    const seam::Wait wait{virtual_ms, timeout_ms};
    waits_seen.push_back(wait);
    // A zero wait stands for one pass of polling, which takes a millisecond of the clock;
    // INFINITE with nothing scheduled would never end: the clock moves on all the same.
    const bool timed = timeout_ms != 0 && timeout_ms != INFINITE;
    uint64_t length_ms = timed ? timeout_ms : 1;
    if (timed && wait_lateness)
        length_ms += wait_lateness(wait);
    const uint32_t end_ms = virtual_ms + (uint32_t)length_ms;
    // Half the clock's range or more: everything scheduled is due within it. Compared
    // as a difference, the end would seem to lie behind the clock.
    const bool long_wait = length_ms >= 0x80000000u;
    while (!scheduled.empty() && (long_wait || (int32_t)(scheduled.front().at_ms - end_ms) <= 0)) {
        const Scheduled next = scheduled.front();
        scheduled.erase(scheduled.begin());
        if ((int32_t)(next.at_ms - virtual_ms) > 0)
            virtual_ms = next.at_ms;
        next.what();
        if (woken())
            return true;
    }
    virtual_ms = end_ms;
    return false;
}

bool seam_work_area(RECT *area)
{
    if (work_area_set)
        *area = work_area;
    return work_area_set;
}

void seam_message_box(const char *caption, const char *text)
{
    boxes.push_back({caption, text});
}

bool seam_full_screen_answer(FullScreenAnswer *answer)
{
    if (answer_forced)
        *answer = forced_answer;
    return answer_forced;
}

}  // namespace layer::trace

namespace layer::test_present {

void note_page_shown()
{
    if (waits_pass)
        shown_at.push_back(virtual_ms);
}

}  // namespace layer::test_present

namespace seam {

void reset(uint32_t start_ms)
{
    layer::stop();
    virtual_ms = start_ms;
    idle_hook = nullptr;
    waits_pass = false;
    wait_lateness = nullptr;
    waits_seen.clear();
    shown_at.clear();
    scheduled.clear();
    layer::trace::reset();
    layer::test_present::forget();
    boxes.clear();
    work_area_set = false;
    answer_forced = false;
}

void force_full_screen_answer(layer::FullScreenAnswer answer)
{
    answer_forced = true;
    forced_answer = answer;
    layer::forget_full_screen_answer();
}

void set_work_area(const RECT &area)
{
    work_area = area;
    work_area_set = true;
}

void set_clock(uint32_t now_ms)
{
    virtual_ms = now_ms;
}

void advance_clock(uint32_t ms)
{
    virtual_ms += ms;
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

void request_close()
{
    layer::Window *w = layer::current_window();
    if (w == nullptr)
        return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(w->sdl);
    SDL_PushEvent(&e);
}

void lose_display()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void on_idle(std::function<void()> hook)
{
    idle_hook = std::move(hook);
}

void let_waits_pass(bool on)
{
    waits_pass = on;
}

void late_waits(std::function<uint32_t(const Wait &)> how_late)
{
    wait_lateness = std::move(how_late);
}

void at(uint32_t at_ms, std::function<void()> what)
{
    auto later = std::upper_bound(
        scheduled.begin(), scheduled.end(), at_ms, [](uint32_t t, const Scheduled &s) {
            return (int32_t)(t - s.at_ms) < 0;
        });
    scheduled.insert(later, Scheduled{at_ms, std::move(what)});
}

const std::vector<Wait> &waits()
{
    return waits_seen;
}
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
    layer::lose_all_surfaces();
}

std::vector<uint16_t> visible_page()
{
    const uint16_t *page = layer::test_present::shown_page();
    if (page == nullptr)
        return {};
    return std::vector<uint16_t>(page, page + (ptrdiff_t)PAGE_W * PAGE_H);
}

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
        const auto *row = (const uint16_t *)((const uint8_t *)p->pixels + (ptrdiff_t)y * p->pitch);
        std::copy(row, row + p->w, area.pixels.begin() + (ptrdiff_t)y * p->w);
    }
    return area;
}

}  // namespace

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
    shape.exists = true;
    shape.fullscreen = w->fullscreen;
    shape.bordered = w->asked_bordered;
    shape.resizable = w->asked_resizable;
    shape.visible = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_SHOWN) != 0;
    shape.icon = layer::has_program_icon(w->sdl);
    int x = 0, y = 0, cw = 0, ch = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSize(w->sdl, &cw, &ch);
    shape.client = RECT{x, y, x + cw, y + ch};
    return shape;
}

const std::vector<MessageBoxShown> &message_boxes()
{
    return boxes;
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

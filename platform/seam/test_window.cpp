// The seam's display and window: the desktop of SDL's dummy display (1024 x 768), a
// window that is only a record of what the layer asked of it, the events a test
// pushes, and the message boxes shown.
#include "platform/backend.h"
#include "platform/desktop/state.h"
#include "platform/seam/state.h"
#include "platform/seam/test_backend.h"
#include "platform/testing.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace {

constexpr int DESKTOP_W = 1024;
constexpr int DESKTOP_H = 768;

struct TestWindow {
    bool open;
    bool shown;
    bool icon;
    pixels::Rect client;
};

// The work area a test gave, the answer the window system gives a full-screen window,
// the window's record, the events pushed and the message boxes shown.
#define TEST_WINDOW_STATE(X)                                            \
    X(bool, work_area_set, , false)                                     \
    X(RECT, given_work_area, , {})                                      \
    X(seam::FullScreenAnswer, answer, , seam::FullScreenAnswer::system) \
    X(TestWindow, window, , {})                                         \
    X(std::deque<backend::Event>, events, , {})                         \
    X(std::vector<seam::MessageBoxShown>, boxes, , {})
TEST_WINDOW_STATE(STATE_DEFINE)

// A window system makes no window smaller than a pixel.
pixels::Rect at_least_a_pixel(pixels::Rect r)
{
    return pixels::Rect{r.x, r.y, std::max(1, r.w), std::max(1, r.h)};
}

backend::Event of_kind(backend::EventKind kind)
{
    backend::Event e{};
    e.kind = kind;
    return e;
}

// As a window system says so of a window whose size it changed, the layer's change included.
void take_area(pixels::Rect area, bool maximised = false)
{
    const bool resized = area.w != window.client.w || area.h != window.client.h;
    window.client = area;
    backend::Event e = of_kind(backend::EventKind::resized);
    e.on = maximised;
    if (resized)
        events.push_back(e);
}

}  // namespace

namespace backend {

bool start_display()
{
    return true;
}

void stop_display()
{
    close_window();
    events.clear();
    desktop::reset_desktop_shared_state();
}

int desktop_width()
{
    return DESKTOP_W;
}

int desktop_height()
{
    return DESKTOP_H;
}

bool work_area(pixels::Rect *area)
{
    const RECT r = work_area_set ? given_work_area : RECT{0, 0, DESKTOP_W, DESKTOP_H};
    *area = pixels::Rect{(int)r.left, (int)r.top, (int)(r.right - r.left), (int)(r.bottom - r.top)};
    return true;
}

bool borders_come()
{
    return answer != seam::FullScreenAnswer::none;
}

bool open_window(const char *, const Shape &shape, bool icon)
{
    if (window.open)
        return false;
    window = TestWindow{true, false, icon, at_least_a_pixel(shape.client)};
    return true;
}

void close_window()
{
    window = TestWindow{};
}

void show_window(bool visible)
{
    window.shown = window.open && visible;
}

void reshape_window(const Shape &shape)
{
    if (!window.open)
        return;
    take_area(shape.full_screen ? pixels::Rect{0, 0, DESKTOP_W, DESKTOP_H}
                                : at_least_a_pixel(shape.client));
}

// No window manager borders the seam's window.
bool window_border(Border *)
{
    return false;
}

pixels::Rect window_area()
{
    return window.open ? window.client : pixels::Rect{0, 0, 0, 0};
}

bool next_event(Event *event)
{
    while (!events.empty()) {
        const Event e = events.front();
        events.pop_front();
        if (window.open || e.kind == EventKind::display_lost) {
            *event = e;
            return true;
        }
    }
    return false;
}

void show_message(const char *caption, const char *text)
{
    boxes.push_back({caption, text});
    fprintf(stderr, "%s: %s\n", caption, text);
}

}  // namespace backend

namespace seam::test_backend {

WindowRecord window_record()
{
    const pixels::Rect &c = window.client;
    return WindowRecord{
        window.open, window.shown, window.icon, RECT{c.x, c.y, c.x + c.w, c.y + c.h}};
}

}  // namespace seam::test_backend

namespace seam {

void set_work_area(const RECT &area)
{
    given_work_area = area;
    work_area_set = true;
}

void force_full_screen_answer(FullScreenAnswer forced)
{
    answer = forced;
}

void request_close()
{
    if (window.open)
        events.push_back(of_kind(backend::EventKind::close));
}

void lose_display()
{
    events.push_back(of_kind(backend::EventKind::display_lost));
}

void push_event(const backend::Event &event)
{
    events.push_back(event);
}

void window_system_places(const RECT &client, bool maximised)
{
    const pixels::Rect area{(int)client.left,
                            (int)client.top,
                            (int)(client.right - client.left),
                            (int)(client.bottom - client.top)};
    const bool moved = area.x != window.client.x || area.y != window.client.y;
    take_area(area, maximised);
    if (moved)
        events.push_back(of_kind(backend::EventKind::moved));
}

const std::vector<MessageBoxShown> &message_boxes()
{
    return boxes;
}

STATE_OF_FILE(test_window, TEST_WINDOW_STATE)

}  // namespace seam

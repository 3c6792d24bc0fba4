// What comes in from the page: keys and focus through html5.h's callbacks
// into a queue, which the waits sleep on. The callbacks run only while the
// program sleeps (emscripten_sleep's way, ASYNCIFY), between its steps.
#include "platform/backend.h"
#include "platform/browser/browser.h"
#include "platform/browser/key_codes.h"
#include "platform/browser/page.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

namespace {

// Enough for a held key's repeats between two steps; a flood beyond it is dropped.
constexpr int QUEUE_SIZE = 256;
backend::Event queue[QUEUE_SIZE];
int queue_head;
int queue_count;

void push(const backend::Event &event)
{
    if (queue_count == QUEUE_SIZE)
        return;
    queue[(queue_head + queue_count) % QUEUE_SIZE] = event;
    queue_count++;
    blokfall_wake();
}

// The browser keeps its own keys: reload, full screen, its tools, and any
// shortcut held with Control or Meta. The rest are the game's, so an arrow
// does not scroll the page and Backspace does not leave it.
bool browser_keeps(const EmscriptenKeyboardEvent *key, unsigned vk)
{
    const bool function_key = vk >= 0x70 && vk <= 0x7B;
    return vk == 0 || function_key || key->ctrlKey || key->metaKey;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent *key, void *)
{
    const unsigned vk = browser::virtual_key(key->key, key->code);
    if (vk != 0) {
        backend::Event event{};
        event.kind = backend::EventKind::key;
        event.vk = vk;
        event.on = type == EMSCRIPTEN_EVENT_KEYDOWN;
        event.repeat = event.on && key->repeat;
        event.alt = key->altKey;
        push(event);
    }
    return browser_keeps(key, vk) ? EM_FALSE : EM_TRUE;
}

EM_BOOL on_focus(int type, const EmscriptenFocusEvent *, void *)
{
    backend::Event event{};
    event.kind = backend::EventKind::focus;
    event.on = type == EMSCRIPTEN_EVENT_FOCUS;
    push(event);
    return EM_FALSE;
}

void listen(bool on)
{
    const char *window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, on ? on_key : nullptr);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, on ? on_key : nullptr);
    emscripten_set_focus_callback(window, nullptr, EM_TRUE, on ? on_focus : nullptr);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, on ? on_focus : nullptr);
}

}  // namespace

namespace browser {

bool start_events()
{
    queue_head = queue_count = 0;
    listen(true);
    return true;
}

void stop_events()
{
    listen(false);
    queue_head = queue_count = 0;
}

void push_alt_enter()
{
    constexpr unsigned ENTER_VK = 0x0D;
    backend::Event event{};
    event.kind = backend::EventKind::key;
    event.vk = ENTER_VK;
    event.alt = true;
    event.on = true;
    push(event);
    event.on = false;
    push(event);
}

}  // namespace browser

namespace backend {

bool next_event(Event *event)
{
    if (queue_count == 0)
        return false;
    *event = queue[queue_head];
    queue_head = (queue_head + 1) % QUEUE_SIZE;
    queue_count--;
    return true;
}

// Nothing comes in but through the page's callbacks.
bool idle()
{
    return false;
}

bool wait_for_event(int64_t deadline_ns, bool)
{
    // An hour at a time when there is no deadline: the page's timer takes no more.
    constexpr double LONGEST_SLEEP_MS = 3600e3;
    while (queue_count == 0) {
        const int64_t now_ns = monotonic_ns();
        if (now_ns >= deadline_ns)
            return false;
        const double left_ms = std::ceil((double)(deadline_ns - now_ns) / 1e6);
        blokfall_sleep(left_ms < LONGEST_SLEEP_MS ? left_ms : LONGEST_SLEEP_MS);
    }
    return true;
}

int64_t monotonic_ns()
{
    // performance.now() never goes back; the last reading is kept all the same,
    // as a coarsened clock may repeat one.
    static const double first_ms = emscripten_get_now();
    static int64_t last_ns;
    const int64_t now_ns = (int64_t)((emscripten_get_now() - first_ms) * 1e6);
    if (now_ns > last_ns)
        last_ns = now_ns;
    return last_ns;
}

}  // namespace backend

// The message queue: posted messages and the backend's events, the quit message last.
#include "platform/layer/queue.h"

#include "platform/backend.h"
#include "platform/layer/clock.h"
#include "platform/layer/keys.h"
#include "platform/layer/layer.h"
#include "platform/layer/window.h"
#include "platform/state_list.h"

#include <cstdlib>

namespace {

struct Slot {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

// Windows' own limit for one thread's queue: a post past it fails and loses
// nothing already queued; the backend's events wait in its queue until there is room.
// A fixed array, so posting never allocates.
constexpr int QUEUE_SIZE = 10000;
// From the heap before main, zeroed, rather than in the program's image; no post
// fits where there was no memory for it.
Slot *const slots = static_cast<Slot *>(std::calloc(QUEUE_SIZE, sizeof(Slot)));
// The queue's slots from head on; the kinds of message a wait's wake mask names (the
// QS_ bits' values) queued of each kind, and those that came since the thread last
// looked at its queue: as on Windows, a wait without MWMO_INPUTAVAILABLE ends only for
// input it has not seen. Once the display has gone the game closes its window as it
// would on a close by the window system (no save), and ends through its own WM_DESTROY.
#define QUEUE_STATE(X)                   \
    X(int, head, , 0)                    \
    X(int, count, , 0)                   \
    X(bool, quit_pending, , false)       \
    X(int, quit_code, , 0)               \
    X(int, keys_queued, , 0)             \
    X(DWORD, kinds_new, , 0)             \
    X(bool, paint_seen, , false)         \
    X(bool, display_gone, , false)       \
    X(bool, display_end_posted, , false) \
    X(DWORD, wake_mask, , 0)
QUEUE_STATE(STATE_DEFINE)

// The kinds of message a wait's wake mask names (the QS_ bits' values). The backend
// brings no mouse: its messages are never made, and one a test posts counts as posted.
constexpr DWORD KIND_KEY = 0x0001;
constexpr DWORD KIND_POSTED = 0x0008;
constexpr DWORD KIND_PAINT = 0x0020;

DWORD kind_of(UINT message)
{
    return message >= WM_KEYDOWN && message <= WM_SYSKEYUP ? KIND_KEY : KIND_POSTED;
}

void count_kind(UINT message, int by)
{
    if (kind_of(message) == KIND_KEY)
        keys_queued += by;
}

DWORD kinds_queued()
{
    DWORD kinds = 0;
    if (keys_queued > 0)
        kinds |= KIND_KEY;
    if (count > keys_queued || quit_pending)
        kinds |= KIND_POSTED;
    if (layer::paint_due() != nullptr)
        kinds |= KIND_PAINT;
    return kinds;
}

DWORD kinds_unseen()
{
    DWORD kinds = kinds_new;
    if (layer::paint_due() != nullptr && !paint_seen)
        kinds |= KIND_PAINT;
    return kinds;
}

// The thread has looked at everything queued.
void looked()
{
    kinds_new = 0;
    paint_seen = layer::paint_due() != nullptr;
}

void translate(const backend::Event &e)
{
    if (e.kind == backend::EventKind::display_lost)
        display_gone = true;
    layer::Window *w = layer::current_window();
    if (w == nullptr || e.kind == backend::EventKind::display_lost)
        return;
    if (e.kind == backend::EventKind::key) {
        const layer::KeyMessage k = layer::key_message(e);
        layer::post(w->handle, k.message, k.vk, k.lParam);
    } else if (e.kind == backend::EventKind::close) {
        layer::post(w->handle, WM_CLOSE, 0, 0);
    } else if (MSG m; layer::window_event(w, e, &m)) {
        layer::post(m.hwnd, m.message, m.wParam, m.lParam);
    }
}

void close_if_display_gone()
{
    layer::Window *w = layer::current_window();
    if (w == nullptr || display_end_posted || !display_gone)
        return;
    display_end_posted = layer::post(w->handle, WM_CLOSE, 0, 0);
}

// An event makes one message at most; with the queue full the rest stay in the backend's.
void pump()
{
    backend::Event e;
    while (count < QUEUE_SIZE && backend::next_event(&e))
        translate(e);
    close_if_display_gone();
}

bool wakes()
{
    return (kinds_unseen() & wake_mask) != 0;
}

bool take(MSG *msg, bool remove)
{
    if (count > 0) {
        const Slot &s = slots[head];
        *msg = MSG{s.hwnd, s.message, s.wParam, s.lParam, s.time, POINT{0, 0}};
        if (remove) {
            count_kind(s.message, -1);
            head = (head + 1) % QUEUE_SIZE;
            count--;
            // An empty queue starts again at its first slot: a run touches only as
            // many slots as its longest backlog, not the whole ring in turn.
            if (count == 0)
                head = 0;
        }
        return true;
    }
    if (quit_pending) {
        *msg = MSG{nullptr, WM_QUIT, (WPARAM)quit_code, 0, layer::clock_ms(), POINT{0, 0}};
        if (remove)
            quit_pending = false;
        return true;
    }
    // As on Windows, WM_PAINT is made while nothing else waits, and again until the
    // window is validated: taking it out does not validate.
    if (const layer::Window *w = layer::paint_due()) {
        *msg = MSG{w->handle, WM_PAINT, 0, 0, layer::clock_ms(), POINT{0, 0}};
        return true;
    }
    return false;
}

// Sleeps until an event comes that makes a message the mask wakes for, or the
// clock reads ms more than it did at the call. The events go through the same
// translation as every other, in order; those that make no such message (a window
// moved) wait on.
DWORD wait_for_events(DWORD ms)
{
    const int64_t deadline_ns =
        ms == INFINITE ? backend::NO_DEADLINE : layer::reading_after_ms_ns(ms);
    for (bool first = true;; first = false) {
        if (!backend::wait_for_event(deadline_ns, first))
            return WAIT_TIMEOUT;
        pump();
        if (wakes())
            return WAIT_OBJECT_0;
    }
}

}  // namespace

namespace layer {

STATE_OF_FILE(queue, QUEUE_STATE)

bool post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (slots == nullptr || count == QUEUE_SIZE)
        return false;
    slots[(head + count) % QUEUE_SIZE] = Slot{hWnd, message, wParam, lParam, clock_ms()};
    count++;
    count_kind(message, +1);
    kinds_new |= kind_of(message);
    return true;
}

}  // namespace layer

BOOL layer::win32::PeekMessageA(LPMSG lpMsg, HWND, UINT, UINT, UINT wRemoveMsg)
{
    if (lpMsg == nullptr)
        return 0;
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    pump();
    bool taken = take(lpMsg, remove);
    if (!taken && backend::idle()) {
        pump();
        taken = take(lpMsg, remove);
    }
    looked();
    return taken ? 1 : 0;
}

// Ends for a message of a kind in the mask that came since the thread last
// looked (with MWMO_INPUTAVAILABLE: any queued, seen or not), or when the time is up.
DWORD MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE *, DWORD dwMilliseconds,
                                  DWORD dwWakeMask, DWORD dwFlags)
{
    // Only the message queue is waited on: no handles.
    if (nCount != 0)
        return WAIT_FAILED;
    pump();
    wake_mask = dwWakeMask;
    const bool at_once =
        (dwFlags & MWMO_INPUTAVAILABLE) != 0 ? (kinds_queued() & dwWakeMask) != 0 : wakes();
    DWORD result = WAIT_OBJECT_0;
    if (!at_once)
        result = wait_for_events(dwMilliseconds);
    looked();
    return result;
}

BOOL layer::win32::TranslateMessage(const MSG *)
{
    return 0;
}

LRESULT layer::win32::DispatchMessageA(const MSG *lpMsg)
{
    if (lpMsg == nullptr)
        return 0;
    layer::Window *w = layer::window_of(lpMsg->hwnd);
    if (w == nullptr)
        return 0;
    return w->proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void layer::win32::PostQuitMessage(int nExitCode)
{
    quit_pending = true;
    quit_code = nExitCode;
    kinds_new |= KIND_POSTED;
}

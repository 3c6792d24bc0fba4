// The message queue: posted messages and SDL's events, the quit message last.
#include "platform/sdl/keys.h"
#include "platform/sdl/layer.h"

#include <algorithm>
#include <climits>

namespace {

struct Slot {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

// Room for a flood of held keys and posted messages (100 000 and more) without
// losing one; a fixed array, so memory stays bounded and posting never allocates.
constexpr int QUEUE_SIZE = 1 << 17;
Slot slots[QUEUE_SIZE];
int head = 0;
int count = 0;
bool quit_pending = false;
int quit_code = 0;

void translate(const SDL_Event &e) {
    layer::Window *w = layer::current_window();
    if (w == nullptr) return;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        const layer::KeyMessage k = layer::key_message(e.key);
        layer::post(w->handle, k.message, k.vk, k.lParam);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
        layer::post(w->handle, WM_CLOSE, 0, 0);
    } else if (e.type == SDL_WINDOWEVENT) {
        layer::window_event(e.window);
    }
}

void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
}

bool input_waiting() { return count > 0 || quit_pending || layer::paint_due() != nullptr; }

bool take(MSG *msg, bool remove) {
    if (count > 0) {
        const Slot &s = slots[head];
        *msg = MSG{s.hwnd, s.message, s.wParam, s.lParam, s.time, POINT{0, 0}};
        if (remove) {
            head = (head + 1) % QUEUE_SIZE;
            count--;
        }
        return true;
    }
    if (quit_pending) {
        *msg = MSG{nullptr, WM_QUIT, (WPARAM)quit_code, 0, layer::clock_ms(), POINT{0, 0}};
        if (remove) quit_pending = false;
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

}  // namespace

namespace layer {

bool post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (count == QUEUE_SIZE) return false;
    slots[(head + count) % QUEUE_SIZE] = Slot{hWnd, message, wParam, lParam, clock_ms()};
    count++;
    return true;
}

void queue_reset() {
    head = 0;
    count = 0;
    quit_pending = false;
    quit_code = 0;
}

}  // namespace layer

BOOL PeekMessageA(LPMSG lpMsg, HWND, UINT, UINT, UINT wRemoveMsg) {
    if (lpMsg == nullptr) return 0;
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    pump();
    if (take(lpMsg, remove)) return 1;
    if (layer::trace::seam_idle()) {
        pump();
        if (take(lpMsg, remove)) return 1;
    }
    return 0;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE *, DWORD dwMilliseconds, DWORD,
                                  DWORD) {
    // Only the message queue is waited on: no handles.
    if (nCount != 0) return WAIT_FAILED;
    pump();
    if (input_waiting()) return WAIT_OBJECT_0;
    if (layer::trace::seam_active())
        return layer::trace::seam_wait(dwMilliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    // The event it wakes with goes through the same translation as every other, so the
    // queue keeps its order.
    SDL_Event e;
    const int got = dwMilliseconds == INFINITE
                        ? SDL_WaitEvent(&e)
                        : SDL_WaitEventTimeout(&e, (int)std::min<DWORD>(dwMilliseconds, INT_MAX));
    if (!got) return WAIT_TIMEOUT;
    translate(e);
    return WAIT_OBJECT_0;
}

BOOL TranslateMessage(const MSG *) { return 0; }

LRESULT DispatchMessageA(const MSG *lpMsg) {
    if (lpMsg == nullptr) return 0;
    layer::Window *w = layer::window_of(lpMsg->hwnd);
    if (w == nullptr) return 0;
    return w->proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void PostQuitMessage(int nExitCode) {
    LAYER_NOTE("PostQuitMessage", nExitCode);
    quit_pending = true;
    quit_code = nExitCode;
}

// A waitable timer for the loop's wait: a plain timeout ends on the system's
// timer tick, up to a tick past the time asked. Since Windows 10 1803 a
// high-resolution timer ends within a fraction of a millisecond; before, the
// plain timer with timeBeginPeriod(1) ends within a millisecond or so.
#include "platform/message_wait.h"

namespace {

// Not in every SDK's headers; the value is Windows' own.
const DWORD high_resolution_timer = 0x00000002;
typedef HANDLE(WINAPI *CreateTimerEx)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);

// Once a process; the system closes it at exit. Looked up by name, so the
// program still starts where the call is missing.
HANDLE loop_timer()
{
    static HANDLE timer = NULL;
    static bool made = false;
    if (made)
        return timer;
    made = true;
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    CreateTimerEx create_ex = kernel != NULL
                                  ? reinterpret_cast<CreateTimerEx>(reinterpret_cast<void (*)()>(
                                        GetProcAddress(kernel, "CreateWaitableTimerExW")))
                                  : NULL;
    if (create_ex != NULL)
        timer = create_ex(NULL, NULL, high_resolution_timer, TIMER_ALL_ACCESS);
    if (timer == NULL)
        timer = CreateWaitableTimerA(NULL, FALSE, NULL);
    return timer;
}

}  // namespace

void wait_for_message(DWORD wait_ms)
{
    HANDLE timer = loop_timer();
    // Relative, in 100 ns units: the clock read just before stands a fraction of a
    // millisecond into its reading, so the timer ends within the reading asked for.
    // SetWaitableTimer also clears a timer that ran out as a message came.
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(wait_ms) * 10000;
    if (wait_ms == 0 || timer == NULL || !SetWaitableTimer(timer, &due, 0, NULL, NULL, FALSE)) {
        MsgWaitForMultipleObjectsEx(0, NULL, wait_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        return;
    }
    MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

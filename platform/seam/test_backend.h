// The seam's backend for the window, what comes in, the clock and the message box
// (test_clock.cpp, test_window.cpp): what the rest of the seam asks of it.
#ifndef BLOKFALL_PLATFORM_SEAM_TEST_BACKEND_H
#define BLOKFALL_PLATFORM_SEAM_TEST_BACKEND_H

#include "platform/win32.h"

#include <cstdint>

namespace seam::test_backend {

// A seam reset, after the seam's lists have put every value back: the clock at start_ms.
void start_clock(uint32_t start_ms);
// The virtual clock's reading, and whether waits pass (pages_shown_at).
uint32_t now_ms();
bool waits_passing();

// The window as a record: what the layer last asked of it.
struct WindowRecord {
    bool open;
    bool shown;
    bool icon;
    RECT client;  // on the screen
};
WindowRecord window_record();

}  // namespace seam::test_backend

#endif

// Sleeping until the window system has something for SDL or a moment comes
// (event_wait.cpp): the one sleep of the queue's wait.
#ifndef BLOKFALL_PLATFORM_DESKTOP_EVENT_WAIT_H
#define BLOKFALL_PLATFORM_DESKTOP_EVENT_WAIT_H

#include <cstdint>

namespace layer {

constexpr int64_t NO_DEADLINE = INT64_MAX;

// Called by MsgWaitForMultipleObjectsEx with SDL's queue just emptied. False once
// the deadline (clock.h's monotonic_ns) has come; true when an event may have
// come first, which SDL's pump then finds or not.
bool sleep_for_events(int64_t deadline_ns);

}  // namespace layer

#endif

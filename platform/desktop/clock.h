// The backend's clock over CLOCK_MONOTONIC (clock.cpp): the clock the kernel's timed
// waits run on, so that a wait can end at the very moment a reading begins. (SDL's own
// ticks run on the raw clock, which drifts from it.)
#ifndef BLOKFALL_PLATFORM_DESKTOP_CLOCK_H
#define BLOKFALL_PLATFORM_DESKTOP_CLOCK_H

#include <cstdint>

namespace desktop {

// CLOCK_MONOTONIC's reading at a moment of backend::monotonic_ns, for an absolute sleep.
int64_t system_monotonic_ns(int64_t backend_ns);

}  // namespace desktop

#endif

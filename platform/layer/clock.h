// The clock timeGetTime reads and the moments its readings begin at: what a wait
// to a reading sleeps to (clock.cpp).
#ifndef BLOKFALL_PLATFORM_LAYER_CLOCK_H
#define BLOKFALL_PLATFORM_LAYER_CLOCK_H

#include <cstdint>

namespace layer {

// What timeGetTime reports, without counting as the game's reading: the queue's times.
uint32_t clock_ms();
// The moment (backend::monotonic_ns) at which timeGetTime will first read ms more than
// it read last, when that was this millisecond or the one before; else than it reads now.
int64_t reading_after_ms_ns(uint32_t ms);

}  // namespace layer

#endif

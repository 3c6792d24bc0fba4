// The clock timeGetTime reads and the moments its readings begin at: what a wait
// to a reading sleeps to (clock.cpp). The layer's waits only.
#ifndef BLOKFALL_PLATFORM_LAYER_CLOCK_H
#define BLOKFALL_PLATFORM_LAYER_CLOCK_H

#include <cstdint>

namespace layer {

// Nanoseconds on CLOCK_MONOTONIC, the clock the readings are made from.
int64_t monotonic_ns();
// The moment at which timeGetTime will first read ms more than it read last,
// when that was this millisecond or the one before; else than it reads now.
int64_t reading_after_ms_ns(uint32_t ms);
// timeGetTime: clock_ms, noted as the game's last reading.
uint32_t game_clock_ms();

}  // namespace layer

#endif

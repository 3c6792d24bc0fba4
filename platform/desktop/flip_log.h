// The benchmark's flip log (flip_log.cpp).
#ifndef BLOKFALL_PLATFORM_DESKTOP_FLIP_LOG_H
#define BLOKFALL_PLATFORM_DESKTOP_FLIP_LOG_H

namespace layer {

// At each Flip and each Blt of the page onto the window: a line with the clock, only
// where the benchmark asks.
void note_flip();

}  // namespace layer

#endif

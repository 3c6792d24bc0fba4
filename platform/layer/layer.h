// The layer's start and end, its clock and the page: what every part of the SDL layer
// shares. Game code never sees it. Each other part has a header of its own.
#ifndef BLOKFALL_PLATFORM_LAYER_LAYER_H
#define BLOKFALL_PLATFORM_LAYER_LAYER_H

#include "platform/layer/calls.h"
#include "platform/layer/win32_extra.h"
#include "platform/seam/hooks.h"
#include "platform/win32.h"

#include <SDL.h>

#include <cstdint>

namespace layer {

// The page of the one display mode, 640 x 480 x 16.
constexpr int PAGE_W = 640;
constexpr int PAGE_H = 480;

// SDL's video, started on first need; false when SDL cannot start at all.
bool start_video();
// Gives back everything the layer holds: at the program's end and at a seam reset.
void stop();
// Nothing can be shown: SDL's video is not up, or its driver has made a window that no
// window system shows (offscreen, dummy, evdev; the test seam's dummy driver always).
bool no_display();
// Whether the player can see a window SDL made: it is on a window system. The game's
// window asks; no_display() keeps the answer until video stops.
bool window_can_show(SDL_Window *w);
// What timeGetTime reports (clock.cpp).
uint32_t clock_ms();

// RGB565 pixel of a COLORREF (0x00BBGGRR).
inline uint16_t rgb565(COLORREF c)
{
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace layer

#endif

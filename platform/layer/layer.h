// What every part of the layer shares: the page, its pixels, the journal and the seam's
// hooks. Game code never sees it. Each part has a header of its own; the layer's stop
// is stop.h's.
#ifndef BLOKFALL_PLATFORM_LAYER_LAYER_H
#define BLOKFALL_PLATFORM_LAYER_LAYER_H

#include "platform/layer/calls.h"
#include "platform/layer/win32_extra.h"
#include "platform/win32.h"

#include <cstdint>

namespace layer {

// The page of the one display mode, 640 x 480 x 16.
constexpr int PAGE_W = 640;
constexpr int PAGE_H = 480;

// RGB565 pixel of a COLORREF (0x00BBGGRR).
inline uint16_t rgb565(COLORREF c)
{
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace layer

#endif

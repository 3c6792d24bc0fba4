// The display device (ddraw.cpp): its level, every surface it made, and what the window
// asks of the primary that is its client area.
#ifndef BLOKFALL_PLATFORM_LAYER_DISPLAY_DEVICE_H
#define BLOKFALL_PLATFORM_LAYER_DISPLAY_DEVICE_H

#include "platform/pixels.h"
#include "platform/win32.h"

#include <cstdint>
#include <span>

namespace layer {

class Surface;

// The layer's stop: every surface, clipper and the device destroyed.
void ddraw_release();
// Device, surfaces and clippers that still hold references.
int live_display_objects();
// The device's cooperative level (DDSCL_NORMAL or the exclusive one), 0 without a device.
DWORD display_level();
// Every surface that exists, for the live count and the reset; a slot is null where
// none is.
constexpr int MAX_SURFACES = 64;
void surface_born(Surface *s);
void surface_gone(Surface *s);
std::span<Surface *const> live_surfaces();
// The window's primary surface at the normal level, or null.
Surface *window_primary();
// RGB565 pixels of that size, black; null when there is no memory.
pixels::Image *new_pixels(int w, int h);
// The client area has a new size: the primary at the normal level follows, black.
void client_resized(int width, int height);
// Erases part of the client area (client coordinates) to black and shows it.
void erase_client(RECT r);

}  // namespace layer

#endif

// The one window (window.cpp): its record (the_window.h) and its border, place, client
// area and WM_PAINT (window_border.h), all that the rest of the layer asks of it.
#ifndef BLOKFALL_PLATFORM_LAYER_WINDOW_H
#define BLOKFALL_PLATFORM_LAYER_WINDOW_H

#include "platform/layer/the_window.h"
#include "platform/layer/window_border.h"
#include "platform/win32.h"

namespace layer {

// Full screen for the display device, or back to the window's own shape when it is released.
void set_fullscreen(Window *w, bool on);
// The layer's stop: the window closed, if there is one.
void window_close();

}  // namespace layer

#endif

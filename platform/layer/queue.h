// The message queue (queue.cpp): what the rest of the layer posts into it.
#ifndef BLOKFALL_PLATFORM_LAYER_QUEUE_H
#define BLOKFALL_PLATFORM_LAYER_QUEUE_H

#include "platform/win32.h"

namespace layer {

// Appends a message; false when the queue is full.
bool post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace layer

#endif

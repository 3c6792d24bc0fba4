// The layer's end: each part forgets what it holds, then the backend gives back the display.
#include "platform/layer/stop.h"

#include "platform/backend.h"
#include "platform/layer/clock.h"
#include "platform/layer/ddraw.h"
#include "platform/layer/gdi.h"
#include "platform/layer/queue.h"
#include "platform/layer/text.h"
#include "platform/layer/window.h"

namespace layer {

void stop()
{
    text_stop();
    gdi_reset();
    ddraw_reset();
    window_reset();
    queue_reset();
    clock_reset();
    backend::stop_display();
}

}  // namespace layer

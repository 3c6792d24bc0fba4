// The layer's end: each part frees what it holds, the lists put every value back, then the
// backend gives back the display.
#include "platform/layer/stop.h"

#include "platform/backend.h"
#include "platform/layer/display_device.h"
#include "platform/layer/gdi.h"
#include "platform/layer/state.h"
#include "platform/layer/text.h"
#include "platform/layer/window.h"

namespace layer {

void stop()
{
    text_stop();
    gdi_free();
    ddraw_release();
    window_close();
    reset_layer_state();
    backend::stop_display();
}

}  // namespace layer

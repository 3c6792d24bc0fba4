// The layer's end (layer.cpp): above every part, which it resets in turn.
#ifndef BLOKFALL_PLATFORM_LAYER_STOP_H
#define BLOKFALL_PLATFORM_LAYER_STOP_H

namespace layer {

// Gives back everything the layer holds, the backend's display last: at a seam reset.
void stop();

}  // namespace layer

#endif

// Text in character cells (text.cpp): what the rest of the layer asks of it.
#ifndef BLOKFALL_PLATFORM_LAYER_TEXT_H
#define BLOKFALL_PLATFORM_LAYER_TEXT_H

namespace layer {

// Opens the backend's font, once until layer::stop; glyphs are drawn as their bytes are.
void text_start();
// Closes the font; the layer's list forgets its glyphs.
void text_stop();

}  // namespace layer

#endif

// Text from a monospace font (text.cpp): what the rest of the layer asks of it.
#ifndef BLOKFALL_PLATFORM_LAYER_TEXT_H
#define BLOKFALL_PLATFORM_LAYER_TEXT_H

#include <cstddef>

namespace layer {

// Opens the font for the glyph cache, once until layer::stop; glyphs are made as drawn.
void text_start();
// Closes the font and forgets its glyphs.
void text_stop();
// The file of the font text is drawn in, or null while none is open.
const char *text_font_file();
// The file fontconfig matches for the font text asks for: what serves where no
// known file does.
bool text_match_font(char *path, size_t size);

}  // namespace layer

#endif

// The font's cells for the page, drawn at build time by make_glyphs (a host
// program over the desktop's font) into a source of the browser build: the
// page has no font of its own that would draw the same pixels.
#ifndef BLOKFALL_PLATFORM_BROWSER_GLYPH_TABLE_H
#define BLOKFALL_PLATFORM_BROWSER_GLYPH_TABLE_H

#include "platform/backend.h"

#include <cstdint>

namespace browser {

// Each byte's coverage, as backend::draw_glyph gives it.
extern const uint8_t glyph_coverage[256][backend::CELL_W * backend::CELL_H];

}  // namespace browser

#endif

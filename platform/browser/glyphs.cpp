// TextOutA's cells from the table made at build time.
#include "platform/backend.h"
#include "platform/browser/glyph_table.h"

#include <cstring>

namespace backend {

bool open_font()
{
    return true;
}

void close_font()
{}

void draw_glyph(unsigned char byte, uint8_t coverage[CELL_W * CELL_H])
{
    std::memcpy(coverage, browser::glyph_coverage[byte], sizeof browser::glyph_coverage[byte]);
}

}  // namespace backend

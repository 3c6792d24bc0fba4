// make_glyphs OUTPUT: writes the page's glyph table (platform/browser/glyph_table.h),
// each byte's cell as the desktop's font draws it, as a C++ source. Runs on the
// host at build time, over the desktop backend, so the page shows the same text.
#include "platform/backend.h"

#include <cstdio>

namespace {

bool write_table(std::FILE *out)
{
    std::fprintf(out,
                 "// Drawn by make_glyphs from the desktop's font; not edited by hand.\n"
                 "#include \"platform/browser/glyph_table.h\"\n\n"
                 "namespace browser {\n\n"
                 "const uint8_t glyph_coverage[256][backend::CELL_W * backend::CELL_H] = {\n");
    for (int byte = 0; byte < 256; byte++) {
        uint8_t cell[backend::CELL_W * backend::CELL_H] = {};
        backend::draw_glyph((unsigned char)byte, cell);
        std::fprintf(out, "    {");
        for (int i = 0; i < backend::CELL_W * backend::CELL_H; i++)
            std::fprintf(out, "%s%d", i == 0 ? "" : ",", cell[i]);
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n}  // namespace browser\n");
    return std::ferror(out) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_glyphs OUTPUT\n");
        return 2;
    }
    if (!backend::open_font()) {
        std::fprintf(stderr, "make_glyphs: no font can be had\n");
        return 1;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    const bool written = out != nullptr && write_table(out);
    const bool closed = out != nullptr && std::fclose(out) == 0;
    backend::close_font();
    if (!written || !closed) {
        std::fprintf(stderr, "make_glyphs: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

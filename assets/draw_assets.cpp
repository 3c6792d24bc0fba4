// blokfall_assets <output-dir> [--icon <path>]
// Draws the eight bitmaps into output-dir, writes a fresh "hiscores.txt" there
// only where none exists, and with --icon writes the 64 x 64 desktop icon.
#include <cstdio>
#include <cstring>

#include "assets/art.h"

int main(int argc, char **argv)
{
    const char *out_dir = nullptr;
    const char *icon_path = nullptr;
    bool usable = true;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--icon") == 0 && i + 1 < argc)
            icon_path = argv[++i];
        else if (out_dir == nullptr && argv[i][0] != '-')
            out_dir = argv[i];
        else
            usable = false;
    }
    if (!usable || out_dir == nullptr) {
        std::fprintf(stderr, "usage: blokfall_assets <output-dir> [--icon <path>]\n");
        return 2;
    }
    if (!write_data_dir(out_dir))
        return 1;
    if (icon_path != nullptr && !write_png(icon_path, draw_icon(64))) {
        std::fprintf(stderr, "blokfall_assets: cannot write %s\n", icon_path);
        return 1;
    }
    return 0;
}

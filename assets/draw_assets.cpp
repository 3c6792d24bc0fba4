// blokfall_assets <output-dir> [--icon <path> [--icon-size <N>]]
// Draws the eight bitmaps into output-dir, writes a fresh "hiscores.txt" there
// only where none exists, and with --icon writes the desktop icon, N x N pixels
// (64 unless given: a desktop theme wants several sizes, each drawn sharp).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/art.h"

static bool read_icon_size(const char *text, int *size)
{
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    *size = (int)n;
    return end != text && *end == '\0' && n >= 16 && n <= 1024;
}

int main(int argc, char **argv)
{
    const char *out_dir = nullptr;
    const char *icon_path = nullptr;
    int icon_size = 64;
    bool usable = true;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--icon") == 0 && i + 1 < argc)
            icon_path = argv[++i];
        else if (std::strcmp(argv[i], "--icon-size") == 0 && i + 1 < argc)
            usable = read_icon_size(argv[++i], &icon_size) && usable;
        else if (out_dir == nullptr && argv[i][0] != '-')
            out_dir = argv[i];
        else
            usable = false;
    }
    if (!usable || out_dir == nullptr) {
        std::fprintf(stderr,
                     "usage: blokfall_assets <output-dir> [--icon <path> [--icon-size <N>]]\n");
        return 2;
    }
    if (!write_data_dir(out_dir))
        return 1;
    if (icon_path != nullptr && !write_png(icon_path, draw_icon(icon_size))) {
        std::fprintf(stderr, "blokfall_assets: cannot write %s\n", icon_path);
        return 1;
    }
    return 0;
}

// blokfall_assets [<output-dir>] [--icon <path> [--icon-size <N>]] [--ico <path>]
//                 [--icon-source <path>] [--svg <path>]
// Draws the eight bitmaps into output-dir, writes a fresh "hiscores.txt" there
// only where none exists, with --icon writes the desktop icon, N x N pixels
// (64 unless given: a desktop theme wants several sizes, each drawn sharp), and
// with --ico the Windows build's icon file, and with --icon-source the window's
// icon at 64 x 64 as a C++ source the SDL layer compiles in, and with --svg the
// icon in lines for the desktop's scalable size. The folder may be left out when an
// icon is asked for: the cross build needs only the .ico.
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
    const char *ico_path = nullptr;
    const char *source_path = nullptr;
    const char *svg_path = nullptr;
    int icon_size = 64;
    bool usable = true;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--icon") == 0 && i + 1 < argc)
            icon_path = argv[++i];
        else if (std::strcmp(argv[i], "--icon-size") == 0 && i + 1 < argc)
            usable = read_icon_size(argv[++i], &icon_size) && usable;
        else if (std::strcmp(argv[i], "--ico") == 0 && i + 1 < argc)
            ico_path = argv[++i];
        else if (std::strcmp(argv[i], "--icon-source") == 0 && i + 1 < argc)
            source_path = argv[++i];
        else if (std::strcmp(argv[i], "--svg") == 0 && i + 1 < argc)
            svg_path = argv[++i];
        else if (out_dir == nullptr && argv[i][0] != '-')
            out_dir = argv[i];
        else
            usable = false;
    }
    if (!usable || (out_dir == nullptr && icon_path == nullptr && ico_path == nullptr &&
                    source_path == nullptr && svg_path == nullptr)) {
        std::fprintf(stderr,
                     "usage: blokfall_assets [<output-dir>] [--icon <path> "
                     "[--icon-size <N>]] [--ico <path>] [--icon-source <path>] [--svg <path>]\n");
        return 2;
    }
    if (out_dir != nullptr && !write_data_dir(out_dir))
        return 1;
    if (icon_path != nullptr && !write_png(icon_path, draw_icon(icon_size))) {
        std::fprintf(stderr, "blokfall_assets: cannot write %s\n", icon_path);
        return 1;
    }
    if (ico_path != nullptr &&
        !write_ico(ico_path, {draw_icon(16), draw_icon(32), draw_icon(48), draw_icon(256)})) {
        std::fprintf(stderr, "blokfall_assets: cannot write %s\n", ico_path);
        return 1;
    }
    if (source_path != nullptr && !write_icon_source(source_path, draw_icon(64))) {
        std::fprintf(stderr, "blokfall_assets: cannot write %s\n", source_path);
        return 1;
    }
    if (svg_path != nullptr && !write_icon_svg(svg_path)) {
        std::fprintf(stderr, "blokfall_assets: cannot write %s\n", svg_path);
        return 1;
    }
    return 0;
}

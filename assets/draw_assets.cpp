// blokfall_assets <output-dir> [[--icon-size <N>] --icon <path>]...
// Draws the eight bitmaps into output-dir, writes a fresh "hiscores.txt" there
// only where none exists, and writes each --icon at the --icon-size before it
// (64 x 64 unless given), so a desktop theme gets every size it asks for.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assets/art.h"

int main(int argc, char **argv)
{
    const char *out_dir = nullptr;
    std::vector<std::pair<std::string, int>> icons;
    int icon_size = 64;
    bool usable = true;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--icon") == 0 && i + 1 < argc) {
            icons.emplace_back(argv[++i], icon_size);
        } else if (std::strcmp(argv[i], "--icon-size") == 0 && i + 1 < argc) {
            char *end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            usable = usable && *end == '\0' && n >= 16 && n <= 1024;
            icon_size = (int)n;
        } else if (out_dir == nullptr && argv[i][0] != '-') {
            out_dir = argv[i];
        } else {
            usable = false;
        }
    }
    if (!usable || out_dir == nullptr) {
        std::fprintf(stderr,
                     "usage: blokfall_assets <output-dir> [[--icon-size <16..1024>] --icon <path>]...\n");
        return 2;
    }
    if (!write_data_dir(out_dir))
        return 1;
    for (const auto &[path, size] : icons) {
        if (!write_png(path, draw_icon(size))) {
            std::fprintf(stderr, "blokfall_assets: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// The data folder the game runs in: eight bitmaps, and a score file to start from.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "assets/art.h"

// write_data_dir makes the folder, draws the background and the tiles into it, and comes to the
// score file last. The first failure ends the run with false, and files already written stay.
bool write_fresh_hiscores(const std::string &path)
{
    // The names fill bytes 0 to 39, four each; this initialiser supplies the zero ending each name
    // and bytes 40 to 79.
    unsigned char bytes[80] = {};
    for (int i = 0; i < 10; i++) {
        bytes[i * 4 + 0] = ' ';
        bytes[i * 4 + 1] = ' ';
        bytes[i * 4 + 2] = ' ';
    }
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fwrite(bytes, 1, sizeof(bytes), f) == sizeof(bytes);
    // fclose stands first so that the file is closed even after a short write; it also flushes, so
    // a full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

static bool write_image(const std::string &dir, const char *name, const canvas &c)
{
    std::string path = dir + "/" + name;
    if (write_bmp24(path, c))
        return true;
    std::fprintf(stderr, "blokfall_assets: cannot write %s\n", path.c_str());
    return false;
}

bool write_data_dir(const std::string &dir)
{
    std::error_code ec;
    // A folder that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(
            stderr, "blokfall_assets: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    if (!write_image(dir, "background.bmp", draw_background()))
        return false;
    for (int i = 0; i < TILE_COUNT; i++)
        if (!write_image(dir, tile_file_names[i], draw_tile_image(i)))
            return false;

    // The player's scores are never overwritten.
    std::string scores = dir + "/hiscores.txt";
    if (std::filesystem::exists(scores, ec))
        return true;
    if (!write_fresh_hiscores(scores)) {
        std::fprintf(stderr, "blokfall_assets: cannot write %s\n", scores.c_str());
        return false;
    }
    return true;
}

// start_page FOLDER OUT: the start screen as the Linux build shows it, a second
// into the game run in FOLDER (the art program's data), written to OUT as its
// RGB565 pixels, 640 x 480, two bytes each, low byte first. The browser test
// holds the page's canvas to it.
#include "platform/testing.h"
#include "platform/win32.h"

#include <cstdio>
#include <filesystem>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: start_page FOLDER OUT\n");
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    std::vector<uint16_t> page;
    seam::reset(0);
    seam::let_waits_pass(true);
    seam::at(1000, [&] {
        page = seam::visible_page();
        seam::press_key(VK_ESCAPE);
    });
    char line[] = "";
    const int code = WinMain(reinterpret_cast<HINSTANCE>(1), nullptr, line, SW_SHOWNORMAL);
    if (code != 0 || page.size() != 640 * 480) {
        std::fprintf(stderr,
                     "start_page: the game ended with %d and showed %zu pixels\n",
                     code,
                     page.size());
        return 1;
    }
    std::FILE *out = std::fopen(argv[2], "wb");
    bool written = out != nullptr;
    for (const uint16_t pixel : page) {
        const unsigned char bytes[2] = {(unsigned char)(pixel & 0xFF), (unsigned char)(pixel >> 8)};
        written = written && std::fwrite(bytes, 1, 2, out) == 2;
    }
    if (out == nullptr || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "start_page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

// The Linux half of the Wine test of a seeded game: WinMain on the test seam,
// started with BLOKFALL_SEED=<seed>, Enter and then Down at every idle moment
// with the clock standing still, so that every frame step is one Down. After
// each step it prints what the page shows, one line a step:
//   <step> <start|fall|lock|lost|over> <well> <preview>
// the well as 16 rows of 10 characters, rows 2 to 17 top down (the tile's
// code 0 to 6 or '.'), the preview as its one code or '-'. It goes on for a
// few steps of the game-over display, then Escape.
//
//   blokfall_seeded_game SEED
#include "game/state.h"
#include "platform/testing.h"
#include "tests/support/folders.h"
#include "tests/support/game_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int);

namespace {

const int steps_after_loss = 4;

// The tile whose flat colour fills the 20 x 20 cell at (x, y): '0' to '6', else '.'.
char tile_at(const std::vector<uint16_t> &page, int x, int y)
{
    for (int code = 0; code < 7; code++) {
        const uint16_t colour = rgb565(tile_rgb[code]);
        bool all = true;
        for (int j = 0; j < 20 && all; j++)
            for (int i = 0; i < 20 && all; i++)
                all = page[(size_t)(y + j) * 640 + (size_t)(x + i)] == colour;
        if (all)
            return static_cast<char>('0' + code);
    }
    return '.';
}

std::string well_shown(const std::vector<uint16_t> &page)
{
    std::string well;
    for (int y = FIRST_VISIBLE_ROW; y < WELL_HEIGHT; y++)
        for (int x = 0; x < WELL_WIDTH; x++)
            well += tile_at(page, 220 + 20 * x, 40 + 20 * y);
    return well;
}

// The preview's one colour, '-' when it shows none, '?' for more than one.
char preview_shown(const std::vector<uint16_t> &page)
{
    char shown = '-';
    for (int x = 2; x < 8; x++)
        for (int y = 0; y < 4; y++) {
            char c = tile_at(page, 450 + 20 * x, 330 + 20 * y);
            if (c != '.')
                shown = shown == '-' || shown == c ? c : '?';
        }
    return shown;
}

size_t flips_so_far()
{
    size_t n = 0;
    for (const seam::JournalEntry &e : seam::journal())
        n += e.call == "Flip";
    return n;
}

// A step that moved the piece one row down is a fall; any other one locked it.
bool fell_one_row(const BLOCK &before, const BLOCK &after)
{
    for (int i = 0; i < 4; i++)
        if (after.pos[i].x != before.pos[i].x || after.pos[i].y != before.pos[i].y + 1)
            return false;
    return after.color == before.color;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED\n", argv[0]);
        return 2;
    }
    TempFolder folder("wine-seeded");
    write_flat_assets(folder.path());
    InFolder in(folder.path());
    setenv("BLOKFALL_SEED", argv[1], 1);
    seam::reset(1000);

    long calls = 0, after_loss = -1;
    size_t flips = 0;
    BLOCK before{};
    bool failed = false;
    seam::on_idle([&] {
        if (calls++ == 0) {
            flips = flips_so_far();
            seam::press_key(VK_RETURN);
            return;
        }
        const size_t now = flips_so_far();
        if (now != flips + 1) {
            std::fprintf(stderr, "a key made %zu frame steps, not one\n", now - flips);
            failed = true;
        }
        flips = now;
        const char *kind = calls == 2                            ? "start"
                           : after_loss >= 0                     ? "over"
                           : game_over == 1                      ? "lost"
                           : fell_one_row(before, current_block) ? "fall"
                                                                 : "lock";
        if (game_over == 1 && after_loss < 0)
            after_loss = 0;
        else if (after_loss >= 0)
            after_loss++;
        const std::vector<uint16_t> page = seam::visible_page();
        std::printf(
            "%ld %s %s %c\n", calls - 2, kind, well_shown(page).c_str(), preview_shown(page));
        before = current_block;
        seam::press_key(after_loss == steps_after_loss || failed ? VK_ESCAPE : VK_DOWN);
    });
    int code =
        WinMain(reinterpret_cast<HINSTANCE>(1), nullptr, const_cast<char *>(""), SW_SHOWNORMAL);
    seam::on_idle(nullptr);
    return failed || code != 0 ? 1 : 0;
}

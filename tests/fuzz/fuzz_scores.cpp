// Any bytes as hiscores.txt, through the whole game set up on the real layer:
// load_hiscores takes them, the table frame draws them, a lost game enters
// the table and names itself, and the save writes back 80 bytes that load
// again to the very same table.
#include "app/startup.h"
#include "game/state.h"
#include "platform/testing.h"
#include "render/frame.h"
#include "scores/file.h"
#include "scores/table.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

enum { FILE_BYTES = 80, COUNTS_AT = 40 };

struct Table {
    char names[HISCORE_ENTRIES][HISCORE_NAME_BYTES];
    int counts[HISCORE_ENTRIES];
    char texts[HISCORE_ENTRIES][4];
};

static Table table_now()
{
    Table t;
    std::memcpy(t.names, hiscorenames, sizeof t.names);
    std::memcpy(t.counts, hiscores, sizeof t.counts);
    std::memcpy(t.texts, hiscorestext, sizeof t.texts);
    return t;
}

// The table as the program holds it before its file is read.
static void zero_table()
{
    std::memset(hiscorenames, 0, sizeof hiscorenames);
    std::memset(hiscores, 0, sizeof hiscores);
    std::memset(hiscorestext, 0, sizeof hiscorestext);
}

static void check_drawable()
{
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        if (std::memchr(hiscorenames[i], 0, HISCORE_NAME_BYTES) == nullptr)
            finding("a name without its zero byte");
        if (hiscorestext[i][3] != 0 || std::strlen(hiscorestext[i]) != 3)
            finding("a count text that is not three characters");
    }
}

static void load_or_die()
{
    if (load_hiscores() != 1)
        finding("load_hiscores refused a file that is there");
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    make_scratch_dir();
    InScratchDir in_scratch;
    draw_assets_here();
    seam::reset();
    seam::set_journal(false);
    if (Init(nullptr, SW_SHOWNORMAL) != 1)
        finding("the game does not start");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InScratchDir in_scratch;
    write_whole_file("hiscores.txt", data, size);
    zero_table();
    playing = paused = game_over = enteringhiscore = 0;
    load_or_die();
    check_drawable();
    render_frame();

    // A lost game's line count from the bytes the game ignores, else 1.
    uint32_t lines = 1;
    if (size >= FILE_BYTES + 2)
        lines = data[FILE_BYTES] | (data[FILE_BYTES + 1] << 8);
    score = static_cast<int>(lines);
    checkhiscore();
    capture_hiscore_char('Q');
    render_frame();
    end_hiscore_entry();
    check_drawable();

    Table shown = table_now();
    savehiscores();
    uint8_t saved[FILE_BYTES + 1];
    if (read_whole_file("hiscores.txt", saved, sizeof saved) != FILE_BYTES)
        finding("the save is not 80 bytes");
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        if (std::memcmp(saved + 4 * i, shown.names[i], HISCORE_NAME_BYTES) != 0)
            finding("a saved name differs from the one shown");
        const uint8_t *c = saved + COUNTS_AT + 4 * i;
        uint32_t count = c[0] | (c[1] << 8) | (c[2] << 16) | (uint32_t(c[3]) << 24);
        if (static_cast<int>(count) != shown.counts[i])
            finding("a saved count differs from the one held");
    }

    zero_table();
    load_or_die();
    Table again = table_now();
    if (std::memcmp(&again, &shown, sizeof again) != 0)
        finding("the saved table loads back different");
    return 0;
}

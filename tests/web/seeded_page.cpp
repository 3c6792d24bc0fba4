// seeded_page FOLDER SEED: the Linux build's seeded game, which the browser test
// plays again in the page with the same keys and holds to it page for page.
// WinMain runs on the test seam in FOLDER (the art program's data), started
// with BLOKFALL_SEED=SEED, the clock standing still, so that every key makes
// exactly one frame step. Before the game: plus, minus, minus. Then Enter, and
// for each new piece the turns and moves that a simple player would choose,
// then Down until it locks; once a line is made, Down alone until the game is
// lost, with a pause and its end after the first lock of that part. After the
// loss: the display's end, the name A B C D, Backspace, E, Enter, Escape.
//
// It prints, one line each, with the page's hash (FNV-1a over its RGB565
// values, low byte first; the test works it out from the canvas the same way):
//   start <hash>                      the start screen
//   level2 <hash>                     after plus: the level 2 screen
//   <n> <kind> <key> <hash> <well> <next>   each frame step of the game
//   entry <hash>                      the table's text as the name entry starts
//   table <hash>                      the table's text, the name ABE
// kind: start, move, fall, lock, pause, resume or lost; key: the key pressed
// after the step, U(p) L(eft) R(ight) D(own) P(ause) or - (none: the loss);
// the well as 16 rows of 10 cells, rows 2 to 17 top down, each cell's code or
// '.'; next: the code of the next piece.
#include "game/moves.h"
#include "game/state.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "scores/table.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
};
using Region = std::vector<Rect>;
const Region WHOLE_PAGE{{0, 0, 640, 480}};
// The table's text alone, each row's place, name and count: the lost game's
// well shows between them, in colours of chance.
Region table_text()
{
    Region table;
    for (int row = 0; row < 10; row++)
        for (const Rect &part : {Rect{250, 0, 16, 16}, Rect{282, 0, 24, 16}, Rect{350, 0, 24, 16}})
            table.push_back(Rect{part.x, 116 + 16 * row, part.w, part.h});
    return table;
}
const char NAME_KEYS[] = {'A', 'B', 'C', 'D', VK_BACK, 'E', VK_RETURN};

uint32_t hash_of(const std::vector<uint16_t> &page, const Region &region)
{
    uint32_t hash = 2166136261u;
    for (const Rect &r : region)
        for (int y = r.y; y < r.y + r.h; y++)
            for (int x = r.x; x < r.x + r.w; x++) {
                const uint16_t v = page[(size_t)y * 640 + (size_t)x];
                for (const unsigned byte : {v & 0xFFu, (unsigned)v >> 8}) {
                    hash ^= byte;
                    hash *= 16777619u;
                }
            }
    return hash;
}

std::string well_text()
{
    std::string well;
    for (int y = FIRST_VISIBLE_ROW; y < WELL_HEIGHT; y++)
        for (int x = 0; x < WELL_WIDTH; x++) {
            char c = grid[x][y] < 7 ? static_cast<char>('0' + grid[x][y]) : '.';
            for (const COORDS &cell : current_block.pos)
                if (playing == 1 && paused == 0 && cell.x == x && cell.y == y)
                    c = static_cast<char>('0' + current_block.color);
            well += c;
        }
    return well;
}

// ---- the simple player: every turn and column tried, the best place taken ----

COORDS below[4] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};

// A key's command and the frame step after it, as the game runs them; false
// when that step would lock the piece.
bool step_with(char key)
{
    if (key == 'U')
        rot_block();
    else if (key != 'D')
        move_block(key == 'L' ? -1 : 1);
    if (collides(below))
        return false;
    for (COORDS &cell : current_block.pos)
        cell.y += 1;
    return true;
}

// Higher is better: lines made, then a low, flat well without holes.
double place_score()
{
    int full_rows = 0, holes = 0, heights = 0;
    int cells[WELL_WIDTH][WELL_HEIGHT];
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            cells[x][y] = grid[x][y] != EMPTY_CELL;
    for (const COORDS &cell : current_block.pos) {
        if (cell.y < FIRST_VISIBLE_ROW)
            return -1e9;
        cells[cell.x][cell.y] = 1;
    }
    for (int y = 0; y < WELL_HEIGHT; y++) {
        bool full = true;
        for (int x = 0; x < WELL_WIDTH; x++)
            full = full && cells[x][y];
        full_rows += full;
    }
    for (int x = 0; x < WELL_WIDTH; x++) {
        int top = WELL_HEIGHT;
        for (int y = WELL_HEIGHT - 1; y >= 0; y--)
            if (cells[x][y])
                top = y;
        heights += WELL_HEIGHT - top;
        for (int y = top; y < WELL_HEIGHT; y++)
            holes += !cells[x][y];
    }
    return full_rows * 100.0 - holes * 8.0 - heights;
}

// The turns and moves to the best place for the falling piece, tried on the
// game's own state and put back after each try.
std::string best_moves()
{
    const BLOCK start = current_block;
    std::string best;
    double best_score = -2e9;
    for (int turns = 0; turns < 4; turns++)
        for (int shift = -5; shift <= 5; shift++) {
            std::string keys((size_t)turns, 'U');
            keys += std::string((size_t)(shift < 0 ? -shift : shift), shift < 0 ? 'L' : 'R');
            bool placed = true;
            for (const char key : keys)
                placed = placed && step_with(key);
            while (placed && step_with('D')) {
            }
            const double score = placed ? place_score() : -2e9;
            if (score > best_score) {
                best_score = score;
                best = keys;
            }
            current_block = start;
        }
    return best;
}

// ---- the run ------------------------------------------------------------------

struct Run {
    int idles = 0;
    int step = -1;
    std::string planned;  // keys still to press for this piece
    bool line_made = false;
    int pause_at = -1;  // the step of the pause, once chosen
    size_t name_keys = 0;
    bool lost = false;
    bool failed = false;
    BLOCK before{};
};

void print_page(const char *what, const Region &r)
{
    std::printf("%s %08x\n", what, hash_of(seam::visible_page(), r));
}

UINT vk_of(char key)
{
    switch (key) {
    case 'U':
        return VK_UP;
    case 'L':
        return VK_LEFT;
    case 'R':
        return VK_RIGHT;
    case 'P':
        return VK_PAUSE;
    default:
        return VK_DOWN;
    }
}

bool fell_one_row(const BLOCK &a, const BLOCK &b)
{
    for (int i = 0; i < 4; i++)
        if (b.pos[i].x != a.pos[i].x || b.pos[i].y != a.pos[i].y + 1)
            return false;
    return a.color == b.color;
}

const char *kind_of(const Run &run, char last_key)
{
    if (run.step == 0)
        return "start";
    if (game_over == 1)
        return "lost";
    if (last_key == 'P')
        return paused == 1 ? "pause" : "resume";
    if (last_key != 'D')
        return "move";
    return fell_one_row(run.before, current_block) ? "fall" : "lock";
}

// After each step of the game: what it shows, then the next key.
void game_step(Run &run, char &last_key)
{
    run.step++;
    const char *kind = kind_of(run, last_key);
    // The first piece is planned a row down, after the page's first timed step,
    // as every later one is after the timed step that locked the one before.
    const bool new_piece = run.step == 1 || std::string(kind) == "lock";
    run.line_made = run.line_made || score > 0;
    if (new_piece && !run.line_made)
        run.planned = best_moves();
    if (new_piece && run.line_made && run.pause_at < 0) {
        run.pause_at = run.step;
        run.planned = "PP";
    }
    char key = run.planned.empty() ? 'D' : run.planned[0];
    if (!run.planned.empty())
        run.planned.erase(0, 1);
    if (game_over == 1) {
        key = '-';
        run.lost = true;
    }
    const std::vector<uint16_t> page = seam::visible_page();
    std::printf("%d %s %c %08x %s %d\n",
                run.step,
                kind,
                key,
                hash_of(page, WHOLE_PAGE),
                well_text().c_str(),
                next_block);
    run.before = current_block;
    last_key = key;
    if (key != '-')
        seam::press_key(vk_of(key));
}

// After the loss: the display runs out, then the name is typed.
void after_loss(Run &run)
{
    if (game_over == 1) {
        seam::advance_clock(1000);
        return;
    }
    if (enteringhiscore == 0 && run.name_keys == 0) {
        std::fprintf(stderr, "seeded_page: the game made %d lines, no high score\n", score);
        run.failed = true;
        seam::press_key(VK_ESCAPE);
        return;
    }
    if (run.name_keys == 0)
        print_page("entry", table_text());
    if (run.name_keys < sizeof NAME_KEYS) {
        seam::press_key(static_cast<UINT>(NAME_KEYS[run.name_keys++]));
        return;
    }
    print_page("table", table_text());
    seam::press_key(VK_ESCAPE);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: seeded_page FOLDER SEED\n");
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    setenv("BLOKFALL_SEED", argv[2], 1);
    seam::reset(1000);
    Run run;
    char last_key = 0;
    seam::on_idle([&] {
        switch (run.idles++) {
        case 0:
            print_page("start", WHOLE_PAGE);
            seam::press_key(VK_ADD);
            return;
        case 1:
            print_page("level2", WHOLE_PAGE);
            seam::press_key(VK_SUBTRACT);
            return;
        case 2:
            seam::press_key(VK_SUBTRACT);
            return;
        case 3:
            seam::press_key(VK_RETURN);
            return;
        default:
            if (run.lost)
                after_loss(run);
            else
                game_step(run, last_key);
        }
    });
    char line[] = "";
    const int code = WinMain(reinterpret_cast<HINSTANCE>(1), nullptr, line, SW_SHOWNORMAL);
    seam::on_idle(nullptr);
    return run.failed || code != 0 ? 1 : 0;
}

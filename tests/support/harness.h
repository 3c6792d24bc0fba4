// The one whole-program harness: a game folder of its own, WinMain run start
// to finish on a fresh test seam with a script at every idle moment, and the
// questions a test asks of the journal afterwards. The scenarios, the display
// tests and the fault tests all stand on it.
#ifndef BLOKFALL_TESTS_SUPPORT_HARNESS_H
#define BLOKFALL_TESTS_SUPPORT_HARNESS_H

#include "platform/testing.h"
#include "tests/support/program_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// ---- folders ----------------------------------------------------------------------

// A fresh folder under the system's temporary folder, open to every user so
// that a child running as nobody can enter it. On the way out it goes with all
// it holds, whatever modes a test left inside it; that never throws.
class TempFolder {
public:
    explicit TempFolder(const char *what);
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

// The working folder is dir while this lives; afterwards it is where it was.
// Going back never throws: where it cannot, the test fails and says why.
class InFolder {
public:
    explicit InFolder(const fs::path &dir);
    ~InFolder();
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;

private:
    fs::path old_;
};

// ---- files ------------------------------------------------------------------------

// Empty when there is no such file.
Bytes read_file(const fs::path &path);
// Throws when the bytes do not all reach the file.
void write_file(const fs::path &path, const Bytes &bytes);
// The names in dir, sorted.
std::vector<std::string> files_in(const fs::path &dir);

// n bytes of v, least significant first.
void put_le(Bytes &out, uint32_t v, int n);
// A Windows bitmap with a 40-byte header, a palette of `colours` greys and the
// pixel bytes as given; the header claims what the arguments say.
Bytes bmp_file(int32_t width, int32_t height, int bpp, uint32_t compression, int colours, const Bytes &pixels);

// Flat colours, 0 or 255 per channel, so that they survive the page's RGB565.
struct Rgb {
    unsigned char r, g, b;
};
extern const Rgb background_rgb;
extern const Rgb tile_rgb[7];  // red.bmp ... violet.bmp
uint16_t rgb565(Rgb c);
// An uncompressed 24-bit bitmap of one colour.
Bytes flat_bmp(int width, int height, Rgb c);

extern const char *const bitmap_names[8];  // in load order, background first

// The 80-byte image of a table: names of up to three characters (then zero
// bytes), counts least significant byte first.
Bytes table_file(const std::array<const char *, 10> &names, const std::array<int, 10> &counts);
// Ten times 32 32 32 0, then forty zero bytes.
Bytes fresh_table_bytes();
// Names "AAA", "BBB", ... and counts 90, 80, ... 0: a table every byte of which shows.
Bytes sample_table_bytes();

// A game folder whose every pixel a test can foresee: the eight bitmaps in the
// flat colours above, and a fresh hiscores.txt.
void write_flat_assets(const fs::path &dir);
// A game folder as players get it: the eight bitmaps and a fresh hiscores.txt
// drawn by the project's assets program.
void draw_assets(const fs::path &dir);

// ---- running the program ------------------------------------------------------------

// Called at every idle moment of the main loop (the queue empty) with the
// number of earlier calls. It moves the clock or posts keys, and ends the run
// (with Escape, say).
using IdleScript = std::function<void(long call)>;

// Runs WinMain to its end in the working folder as it is, with a fresh process
// state (fresh_process_state) and a fresh layer whose clock starts at start_ms;
// after_reset runs once the layer is fresh (for failures on demand). A script
// that has not ended the run after max_idle calls fails the test and the
// window is closed. Returns WinMain's result.
int run_program(const IdleScript &script, uint32_t start_ms = 1000, long max_idle = 2000000,
                const std::function<void()> &after_reset = nullptr);
// The same in dir, which it enters for the run and leaves after.
int run_game(const fs::path &dir, const IdleScript &script, uint32_t start_ms = 1000, long max_idle = 2000000);

// The first rand() % 7 draws after srand(seed) in this order; the smallest seed.
unsigned int seed_for_pieces(std::initializer_list<int> pieces);

// ---- what the journal says ------------------------------------------------------------

using Entries = std::vector<seam::JournalEntry>;

// The frames whose Flip lies at a journal index in [from, to): each the
// entries after the previous Flip up to and including its own.
std::vector<Entries> frames(size_t from = 0, size_t to = SIZE_MAX);
// TextOutA calls as "x y count text" lines.
std::vector<std::string> texts_of(const Entries &entries);
// BltFast calls as "x y source" lines.
std::vector<std::string> blits_of(const Entries &entries);
bool has_text(const Entries &entries, const std::string &text);
// The texts drawn at (x, y), in order, each as the bytes handed over.
std::vector<std::string> texts_at(const Entries &entries, long x, long y);
// The whole lines of every call of that name.
std::vector<std::string> lines_of(const Entries &entries, const std::string &call);
size_t count_of(const Entries &entries, const std::string &call);
// The whole lines of the journal from index `from` on.
std::vector<std::string> lines_since(size_t from);
// The index of the first call of that name at `from` or later; the journal's
// length when there is none.
size_t first_of(const std::string &call, size_t from = 0);
// The index just past the last call of that name; 0 when there is none.
size_t after_last(const std::string &call);

// Reads the journal as it grows, each entry once. A cleared journal starts it over.
class JournalReader {
public:
    void read_new(const std::function<void(const seam::JournalEntry &)> &each);

private:
    size_t seen_ = 0;
};

#endif

// Whole-program scenarios: WinMain itself, in a fresh working directory with
// the eight bitmaps and a score file, fed by a script on the virtual clock.
#ifndef BLOKFALL_TESTS_SCENARIOS_SCENARIO_H
#define BLOKFALL_TESTS_SCENARIOS_SCENARIO_H

#include <gtest/gtest.h>

#include "platform/testing.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Flat colours, 0 or 255 per channel, so that they survive the page's RGB565.
struct Rgb {
    unsigned char r, g, b;
};
extern const Rgb background_rgb;
extern const Rgb tile_rgb[7];  // red.bmp ... violet.bmp
uint16_t rgb565(Rgb c);

extern const char *const bitmap_names[8];  // in load order, background first

// Ten times 32 32 32 0, then forty zero bytes.
Bytes fresh_table_bytes();
// Names "AAA", "BBB", ... and counts 90, 80, ... 0: a table every byte of which shows.
Bytes sample_table_bytes();

// A script step runs at an idle moment of the main loop (the queue empty);
// it returns true when done, false to be called again at the next one.
using Step = std::function<bool()>;

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- the working directory -----------------------------------------
    void write_file(const std::string &name, const Bytes &bytes);
    Bytes read_file(const std::string &name);
    std::vector<std::string> files_left();

    // ---- the script --------------------------------------------------------
    void then(Step step);
    // Runs once.
    void act(std::function<void()> action);
    void key(UINT vk);
    void keys(std::initializer_list<UINT> vks);
    // ms idle passes, the clock one millisecond further before each.
    void idle_ms(int ms);
    // The same, noting the clock reading of every idle pass that flipped a
    // frame (so a timed frame step ran in it).
    void watch_timed_frames(int ms, std::vector<uint64_t> *times);
    // Until cond holds: action (which should press a key or move the clock).
    void until(std::function<bool()> cond, std::function<void()> action);
    // A fixed seed, so the pieces to come are known.
    void seed(unsigned int s);

    // Runs WinMain to its end with the script; returns its exit code. A script
    // that runs out, or a run that goes on too long, closes the window and fails.
    // after_reset runs once the layer is fresh (for failures on demand).
    int run_winmain(uint32_t start_ms = 1000, std::function<void()> after_reset = nullptr);

    // ---- what the game did --------------------------------------------------
    // The virtual clock as a count that does not wrap: start plus every advance.
    uint64_t now_ms() const { return now_ms_; }
    void advance(uint32_t ms);
    // Flip count and journal length, for splitting the journal by moments.
    size_t flips() const;
    size_t mark() const { return seam::journal().size(); }
    // The frames whose Flip lies in [from, to): each the journal entries after
    // the previous Flip up to and including its own.
    std::vector<std::vector<seam::JournalEntry>> frames(size_t from = 0, size_t to = SIZE_MAX) const;
    // Text calls of a frame as "x y count text" lines.
    static std::vector<std::string> texts_of(const std::vector<seam::JournalEntry> &frame);
    // BltFast calls of a frame as "x y source" lines.
    static std::vector<std::string> blits_of(const std::vector<seam::JournalEntry> &frame);
    static bool has_text(const std::vector<seam::JournalEntry> &frame, const std::string &text);

    std::filesystem::path dir_;
    int idle_calls_ = 0;
    uint64_t now_ms_ = 0;

private:
    std::filesystem::path old_dir_;
    std::deque<Step> steps_;
    mutable size_t scanned_ = 0;
    mutable size_t flip_count_ = 0;
};

// The first rand() % 7 draws after srand(seed) in this order; the smallest seed.
unsigned int seed_for_pieces(std::initializer_list<int> pieces);

#endif

/*
 * Runs the whole program under a scripted user. Setting up a test makes a temporary directory with
 * generated bitmaps and a blank score table, then makes it the current directory. A test first
 * queues steps, then calls run_winmain, which installs an idle hook and enters WinMain; the hook
 * calls the front step at each idle moment and drops it once it returns true. The steps press
 * keys, move the clock or inspect state, and the helpers at the end turn the seam's journal of
 * calls into frames and strings to compare.
 */
#include "scenario.h"

#include "app/main_loop.h"
#include "game/state.h"
#include "platform/win32.h"
#include "scores/table.h"
#include "tests/support/program_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

namespace fs = std::filesystem;

const Rgb background_rgb = {255, 255, 255};
// Entry i is the colour of the file bitmap_names[i + 1], so the two arrays must keep the same
// order.
const Rgb tile_rgb[7] = {
    {255, 0, 0},    // red
    {255, 0, 255},  // orange
    {255, 255, 0},  // yellow
    {0, 255, 0},    // green
    {0, 0, 255},    // blue
    {0, 255, 255},  // indigo
    {0, 0, 0},      // violet
};

const char *const bitmap_names[8] = {"background.bmp", "red.bmp",  "orange.bmp", "yellow.bmp",
                                     "green.bmp",      "blue.bmp", "indigo.bmp", "violet.bmp"};

uint16_t rgb565(Rgb c)
{
    // Keeps the top 5, 6 and 5 bits: {255, 0, 255} gives 31 << 11 | 0 | 31, which is 0xF81F.
    return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

static void put_le(Bytes &out, uint32_t v, int n)
{
    for (int i = 0; i < n; i++)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// An uncompressed 24-bit Windows bitmap of one colour.
static Bytes flat_bmp(int width, int height, Rgb c)
{
    // Bitmap rows are padded to a multiple of four bytes. A width of 20 needs 60 and gets no
    // padding; 21 needs 63 and gets one byte, for 64.
    const uint32_t row_bytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixel_bytes = row_bytes * static_cast<uint32_t>(height);
    Bytes out = {'B', 'M'};
    // The pixels start after 54 bytes of headers, 14 for the file and 40 for the image.
    put_le(out, 54 + pixel_bytes, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    put_le(out, 40, 4);
    put_le(out, static_cast<uint32_t>(width), 4);
    put_le(out, static_cast<uint32_t>(height), 4);
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);
    put_le(out, pixel_bytes, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            // The format stores blue first.
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < row_bytes; pad++)
            out.push_back(0);
    }
    return out;
}

// Eighty bytes: ten entries of three spaces and a zero, then ten four-byte zeros.
Bytes fresh_table_bytes()
{
    Bytes out;
    for (int i = 0; i < 10; i++)
        out.insert(out.end(), {32, 32, 32, 0});
    out.insert(out.end(), 40, 0);
    return out;
}

Bytes sample_table_bytes()
{
    Bytes out;
    for (int i = 0; i < 10; i++) {
        unsigned char c = static_cast<unsigned char>('A' + i);
        out.insert(out.end(), {c, c, c, 0});
    }
    // The values run 90, 80, down to 0, so the cast never sees a negative number.
    for (int i = 0; i < 10; i++)
        put_le(out, static_cast<uint32_t>(90 - 10 * i), 4);
    return out;
}

// Finds the smallest seed whose first rand() % 7 results are the given pieces. The search leaves
// the generator part-way through its sequence, so the caller must still seed with the result. An
// empty list gives 1.
unsigned int seed_for_pieces(std::initializer_list<int> pieces)
{
    for (unsigned int s = 1; s < 10000000; s++) {
        srand(s);
        bool ok = true;
        for (int p : pieces)
            if (rand() % 7 != p) {
                ok = false;
                break;
            }
        if (ok)
            return s;
    }
    ADD_FAILURE() << "no seed gives those pieces";
    return 1;
}

// The program-wide variables as a fresh process has them, so that several
// scenarios can also run in one process.
static void fresh_program_state()
{
    reset_program_state();
    game_over_counting = 0;
}

void ScenarioTest::SetUp()
{
    fresh_program_state();
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("blokfall-scenario-" + std::to_string(std::random_device{}()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Must come before the files are written, because write_file takes names relative to the
    // current directory.
    fs::current_path(dir_);
    write_file(bitmap_names[0], flat_bmp(640, 480, background_rgb));
    for (int i = 0; i < 7; i++)
        write_file(bitmap_names[i + 1], flat_bmp(20, 20, tile_rgb[i]));
    write_file("hiscores.txt", fresh_table_bytes());
}

void ScenarioTest::TearDown()
{
    seam::on_idle(nullptr);
    // Windows does not remove a directory that is still current, so leave it first.
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
}

void ScenarioTest::write_file(const std::string &name, const Bytes &bytes)
{
    // Binary mode matters: the sample table holds the value 10, a byte that text mode on Windows
    // would expand to two.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ScenarioTest::read_file(const std::string &name)
{
    // A missing file reads as empty bytes, without a failure of its own.
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScenarioTest::files_left()
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void ScenarioTest::then(Step step)
{
    steps_.push_back(std::move(step));
}

void ScenarioTest::act(std::function<void()> action)
{
    then([action] {
        action();
        return true;
    });
}

void ScenarioTest::key(UINT vk)
{
    act([vk] { seam::press_key(vk); });
}

void ScenarioTest::keys(std::initializer_list<UINT> vks)
{
    // One step per key, so the program gets back to its queue between presses.
    for (UINT vk : vks)
        key(vk);
}

void ScenarioTest::advance(uint32_t ms)
{
    seam::advance_clock(ms);
    // Keeps now_ms_ level with the virtual clock; time that passes in the loop's own waits is not
    // added here.
    now_ms_ += ms;
}

void ScenarioTest::idle_ms(int ms)
{
    // Shared, because copies of a std::function must count down together. With ms at 3, three
    // calls advance the clock and a fourth ends the step.
    auto left = std::make_shared<int>(ms);
    then([this, left] {
        if (*left <= 0)
            return true;
        *left -= 1;
        advance(1);
        return false;
    });
}

void ScenarioTest::watch_timed_frames(int ms, std::vector<uint64_t> *times)
{
    auto left = std::make_shared<int>(ms);
    // SIZE_MAX marks the first look, which just takes a baseline, so frames shown before the watch
    // are not noted.
    auto seen = std::make_shared<size_t>(SIZE_MAX);
    then([this, left, seen, times] {
        // This call comes right after the pass at now_ms().
        size_t n = flips();
        if (*seen != SIZE_MAX && n > *seen)
            times->push_back(now_ms());
        *seen = n;
        // Tested after the look, so a frame in the last millisecond is still noted. The vector
        // must outlive the run.
        if (*left <= 0)
            return true;
        *left -= 1;
        advance(1);
        return false;
    });
}

void ScenarioTest::until(std::function<bool()> cond, std::function<void()> action)
{
    then([cond, action] {
        // Checked before acting, so nothing is done if the condition already holds.
        if (cond())
            return true;
        action();
        return false;
    });
}

void ScenarioTest::seed(unsigned int s)
{
    // Seeds when the script reaches this step, not when the test queues it.
    act([s] { srand(s); });
}

int ScenarioTest::run_winmain(uint32_t start_ms, std::function<void()> after_reset)
{
    seam::reset(start_ms);
    // The place to arrange start-up failures: after the seam is reset, and before WinMain, whose
    // start-up comes before any step can run.
    if (after_reset)
        after_reset();
    idle_calls_ = 0;
    now_ms_ = start_ms;
    scanned_ = flip_count_ = 0;
    seam::on_idle([this] {
        idle_calls_ += 1;
        // Stops a script whose condition never comes true, which would otherwise hang the test
        // run.
        if (idle_calls_ > 2000000) {
            ADD_FAILURE() << "the scenario ran too long";
            steps_.clear();
            seam::request_close();
            return;
        }
        // One step per idle moment: a step that posts nothing lets an idle
        // pass run after it.
        if (!steps_.empty()) {
            if (steps_.front()())
                steps_.pop_front();
            return;
        }
        // A script has to end the program itself, by Escape or a close; otherwise the loop would
        // idle on for ever.
        ADD_FAILURE() << "the script ran out before the program ended";
        seam::request_close();
    });
    int code = WinMain(reinterpret_cast<HINSTANCE>(1), NULL, const_cast<char *>(""), SW_SHOWNORMAL);
    seam::on_idle(nullptr);
    return code;
}

size_t ScenarioTest::flips() const
{
    const auto &j = seam::journal();
    // A journal shorter than the part already scanned has been restarted, so count again from its
    // beginning.
    if (scanned_ > j.size())
        scanned_ = flip_count_ = 0;
    // Scans just the new entries, since the watching steps ask at each idle moment.
    for (; scanned_ < j.size(); scanned_++)
        if (j[scanned_].call == "Flip")
            flip_count_++;
    return flip_count_;
}

std::vector<std::vector<seam::JournalEntry>> ScenarioTest::frames(size_t from, size_t to) const
{
    std::vector<std::vector<seam::JournalEntry>> out;
    std::vector<seam::JournalEntry> current;
    const auto &j = seam::journal();
    for (size_t i = 0; i < j.size(); i++) {
        current.push_back(j[i]);
        if (j[i].call == "Flip") {
            if (i >= from && i < to)
                out.push_back(current);
            // Cleared whether or not the frame was kept, so a frame holds the calls since the
            // previous Flip, its own Flip last. Calls after the final Flip belong to no frame.
            current.clear();
        }
    }
    return out;
}

std::vector<std::string> ScenarioTest::texts_of(const std::vector<seam::JournalEntry> &frame)
{
    std::vector<std::string> out;
    for (const auto &e : frame)
        if (e.call == "TextOutA")
            out.push_back(std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.count) +
                          " " + e.what);
    return out;
}

std::vector<std::string> ScenarioTest::blits_of(const std::vector<seam::JournalEntry> &frame)
{
    std::vector<std::string> out;
    for (const auto &e : frame)
        if (e.call == "BltFast")
            out.push_back(std::to_string(e.x) + " " + std::to_string(e.y) + " " + e.what);
    return out;
}

bool ScenarioTest::has_text(const std::vector<seam::JournalEntry> &frame, const std::string &text)
{
    for (const auto &e : frame)
        if (e.call == "TextOutA" && e.what == text)
            return true;
    return false;
}

// Whole-program tests as GoogleTest fixtures, the one way to write them:
// WinMain itself in a fresh game folder of flat-coloured bitmaps and a score
// file (or a folder the test made), fed by a script of steps on the virtual
// clock. A test may queue steps and run WinMain more than once.
#ifndef BLOKFALL_TESTS_SUPPORT_SCENARIO_TEST_H
#define BLOKFALL_TESTS_SUPPORT_SCENARIO_TEST_H

#include <gtest/gtest.h>

#include "tests/support/harness.h"

#include <deque>
#include <memory>
#include <string>

// A script step runs at an idle moment of the main loop (the queue empty);
// it returns true when done, false to be called again at the next one.
using Step = std::function<bool()>;

class ScenarioTest : public ::testing::Test {
protected:
    // The working folder is a fresh game folder for the whole test.
    void SetUp() override;
    void TearDown() override;

    // ---- the working directory -----------------------------------------
    void write_file(const std::string &name, const Bytes &bytes)
    {
        ::write_file(name, bytes);
    }
    Bytes read_file(const std::string &name)
    {
        return ::read_file(name);
    }
    std::vector<std::string> files_left()
    {
        return files_in(dir_);
    }
    // The game's folder is dir, which the test made, from now on: a folder
    // that must be somewhere of its own (read-only, on a small disk). The
    // fixture's own folder stays as it is, unused.
    void play_in(const fs::path &dir);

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
    // The game's generator seeded anew, so the pieces to come are known.
    void seed(uint32_t s);

    // WinMain's command line for the runs to come ("" until set).
    void command_line(const std::string &line)
    {
        command_line_ = line;
    }
    // Runs WinMain to its end with the script; returns its exit code. A script
    // that runs out, or a run still going after max_idle idle moments, closes
    // the window and fails. after_reset runs once the layer is fresh (for
    // failures on demand). Steps the run did not get to are dropped.
    int run_winmain(uint32_t start_ms = 1000, std::function<void()> after_reset = nullptr,
                    long max_idle = 2000000);

    // ---- what the game did --------------------------------------------------
    // The virtual clock as a count that does not wrap: start plus every advance.
    uint64_t now_ms() const
    {
        return now_ms_;
    }
    void advance(uint32_t ms);
    // Flip count and journal length, for splitting the journal by moments.
    size_t flips() const;
    size_t mark() const
    {
        return seam::journal().size();
    }
    // The harness's journal questions, under the names scenarios have always used.
    std::vector<Entries> frames(size_t from = 0, size_t to = SIZE_MAX) const
    {
        return ::frames(from, to);
    }
    static std::vector<std::string> texts_of(const Entries &frame)
    {
        return ::texts_of(frame);
    }
    static std::vector<std::string> blits_of(const Entries &frame)
    {
        return ::blits_of(frame);
    }
    static bool has_text(const Entries &frame, const std::string &text)
    {
        return ::has_text(frame, text);
    }

    fs::path dir_;
    int idle_calls_ = 0;
    uint64_t now_ms_ = 0;

private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<InFolder> in_folder_;
    std::deque<Step> steps_;
    std::string command_line_;
    mutable JournalReader flip_reader_;
    mutable size_t flip_count_ = 0;
};

#endif

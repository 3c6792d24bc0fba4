// The command line WinMain is given: the mode it starts in, or the help, the
// version or a refused word with nothing started; and the launcher's failure
// in the game's own box.
#include "scenario.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

enum class Start { FullScreen, Window, Nothing };

struct Line {
    const char *name;
    const char *command_line;
    const char *windowed_setting;  // BLOKFALL_WINDOWED, or null for unset
    int exit_code;
    Start start;
    std::string out;  // what standard output must hold ("" for nothing at all)
    std::string err;  // and standard error
};

void PrintTo(const Line &l, std::ostream *os)
{
    *os << l.name;
}

const std::string version_line = std::string("blokfall ") + BLOKFALL_PROJECT_VERSION + "\n";

const Line lines[] = {
    {"nothing", "", nullptr, 0, Start::FullScreen, "", ""},
    {"window", "--window", nullptr, 0, Start::Window, "", ""},
    {"setting", "", "1", 0, Start::Window, "", ""},
    {"fullscreen_over_setting", "--fullscreen", "1", 0, Start::FullScreen, "", ""},
    {"last_mode_wins", "--fullscreen --window", nullptr, 0, Start::Window, "", ""},
    {"blanks_and_quotes", " \t\"--window\"  ", nullptr, 0, Start::Window, "", ""},
    {"help", "--window --help", nullptr, 0, Start::Nothing, "--fullscreen", ""},
    {"help_over_version", "--version --help", nullptr, 0, Start::Nothing, "Usage:", ""},
    {"version", "--version", "1", 0, Start::Nothing, version_line, ""},
    {"unknown",
     "--window --sound",
     nullptr,
     2,
     Start::Nothing,
     "",
     "blokfall: unknown option '--sound' (blokfall --help lists the options)\n"},
    {"unknown_refuses_help", "--help -h", nullptr, 2, Start::Nothing, "", "unknown option '-h'"},
    {"quoted_blank", "\"--win dow\"", nullptr, 2, Start::Nothing, "", "'\"--win dow\"'"},
    {"long_word_cut",
     nullptr,
     nullptr,
     2,
     Start::Nothing,
     "",
     "'--" + std::string(78, 'x') + "' ("},
};

class CommandLine : public ScenarioTest, public ::testing::WithParamInterface<Line> {
protected:
    void TearDown() override
    {
        unsetenv("BLOKFALL_WINDOWED");
        ScenarioTest::TearDown();
    }
};

// Frame steps so far: each draws the counters.
size_t frame_steps()
{
    size_t n = 0;
    for (const auto &e : seam::journal())
        n += e.call == "TextOutA" && e.line.find(" Lines - ") != std::string::npos;
    return n;
}

bool journal_has(const std::string &line)
{
    for (const auto &e : seam::journal())
        if (e.line == line)
            return true;
    return false;
}

TEST_P(CommandLine, StartsAsAskedOrTellsAndEnds)
{
    const Line &l = GetParam();
    if (l.windowed_setting != nullptr)
        setenv("BLOKFALL_WINDOWED", l.windowed_setting, 1);
    // A word far longer than any option's name.
    command_line(l.command_line != nullptr ? l.command_line : "--" + std::string(5000, 'x'));
    write_file("hiscores.txt", sample_table_bytes());

    size_t first_steps = 0, later_steps = 0;
    if (l.start != Start::Nothing) {
        act([&] { first_steps = frame_steps(); });
        idle_ms(800);  // past a level 1 fall period
        act([&] { later_steps = frame_steps(); });
        key(VK_ESCAPE);
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = run_winmain();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, l.exit_code);
    if (l.start == Start::Nothing) {
        // Nothing made, nothing shown but the words, the table untouched.
        EXPECT_EQ(idle_calls_, 0);
        EXPECT_TRUE(seam::journal().empty()) << seam::journal()[0].line;
        if (l.out.empty())
            EXPECT_EQ(out, "");
        else
            EXPECT_NE(out.find(l.out), std::string::npos) << out;
        if (l.err.empty())
            EXPECT_EQ(err, "");
        else
            EXPECT_NE(err.find(l.err), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.empty() ? std::string::npos : err.size() - 1)
            << "more than one line: " << err;
    } else {
        EXPECT_EQ(out, "");
        const bool window = l.start == Start::Window;
        EXPECT_EQ(journal_has("SetCooperativeLevel 0x13"), !window);
        EXPECT_EQ(journal_has("SetCooperativeLevel 0x8"), window);
        // The first frame, and the timed step after it still came.
        EXPECT_GE(first_steps, 1u);
        EXPECT_GT(later_steps, first_steps);
    }
    EXPECT_EQ(read_file("hiscores.txt"), sample_table_bytes());
    EXPECT_TRUE(seam::message_boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandLine, ::testing::ValuesIn(lines),
                         [](const auto &info) { return std::string(info.param.name); });

class Help : public ScenarioTest {};

// The help names every key the game's own screen lists, and where the scores are.
TEST_F(Help, ListsTheKeysTheOptionsAndTheScores)
{
    command_line("--help");
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_winmain(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    for (const char *word : {"Up",
                             "Down",
                             "Left, Right",
                             "+ / -",
                             "Delete",
                             "Enter",
                             "Pause",
                             "Escape",
                             "Alt+Enter",
                             "--window",
                             "--fullscreen",
                             "--help",
                             "--version",
                             "BLOKFALL_WINDOWED=1",
                             "hiscores.txt",
                             "~/.local/share/blokfall"})
        EXPECT_NE(out.find(word), std::string::npos) << word << " is not in:\n" << out;
}

class LauncherError : public ScenarioTest {
protected:
    void TearDown() override
    {
        unsetenv("BLOKFALL_LAUNCHER_ERROR");
        ScenarioTest::TearDown();
    }
};

// The launcher could not make the data folder: the player reads why in the
// game's box, and nothing else starts.
TEST_F(LauncherError, ShowsTheReasonInTheBoxAndEndsWithOne)
{
    const std::string reason = "Error Making Data Folder /nowhere/blokfall: Permission denied";
    setenv("BLOKFALL_LAUNCHER_ERROR", reason.c_str(), 1);
    EXPECT_EQ(run_winmain(), 1);
    EXPECT_EQ(idle_calls_, 0);
    ASSERT_EQ(seam::message_boxes().size(), 1u);
    EXPECT_EQ(seam::message_boxes()[0].caption, "Blokfall");
    EXPECT_EQ(seam::message_boxes()[0].text, reason);
    EXPECT_FALSE(journal_has("RegisterClassA Blokfall"));
    EXPECT_EQ(seam::live_display_objects(), 0);
}

// The words come first: help needs no data folder.
TEST_F(LauncherError, HelpStillComesAndNoBox)
{
    setenv("BLOKFALL_LAUNCHER_ERROR", "Error Making Data Folder", 1);
    command_line("--help");
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Usage:"), std::string::npos);
    EXPECT_TRUE(seam::message_boxes().empty());
}

// An empty reason is none: the game plays, and its timed steps come.
TEST_F(LauncherError, EmptyReasonPlays)
{
    setenv("BLOKFALL_LAUNCHER_ERROR", "", 1);
    size_t first_steps = 0, later_steps = 0;
    act([&] { first_steps = frame_steps(); });
    idle_ms(800);
    act([&] { later_steps = frame_steps(); });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_TRUE(seam::message_boxes().empty());
    EXPECT_GT(later_steps, first_steps);
}

}  // namespace

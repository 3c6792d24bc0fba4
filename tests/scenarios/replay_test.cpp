// Whole-program replays: a key script on the virtual clock goes in, the
// journal comes out and must equal the reviewed journal kept beside it.
//
// Script lines (replays/NAME.keys):
//   table sample|fresh   the score file to start with
//   seed N               the game's generator seeded with N before the next step
//   key NAME|CODE        one key: RETURN, ESCAPE, LEFT, UP, RIGHT, DOWN, PAUSE,
//                        BACK, DELETE, ADD, SUBTRACT, or a decimal code
//   wait MS              MS idle passes, the clock 1 ms further before each
// A mismatch leaves the journal it got as NAME.journal.actual in a folder of
// its own, blokfall-replay-NAME-XXXXXX under the system's temporary folder,
// kept for review; the failure names the file.
// With BLOKFALL_UPDATE_REPLAYS=1 a mismatch writes the journal it got over
// NAME.journal in the source tree instead and passes with a note: a change made
// on purpose, whose diff is then reviewed by hand before it is committed.
#include "scenario.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

std::vector<std::string> replay_names()
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(BLOKFALL_REPLAY_DIR))
        if (entry.path().extension() == ".keys")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> read_lines(const fs::path &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// False when not every line reached the file.
bool write_lines(const fs::path &path, const std::vector<std::string> &lines)
{
    std::ofstream file(path);
    for (const auto &l : lines)
        file << l << "\n";
    file.close();
    return !file.fail();
}

bool updating_replays()
{
    const char *v = std::getenv("BLOKFALL_UPDATE_REPLAYS");
    return v != nullptr && std::string(v) == "1";
}

const std::map<std::string, UINT> key_names = {
    {"RETURN", VK_RETURN},
    {"ESCAPE", VK_ESCAPE},
    {"LEFT", VK_LEFT},
    {"UP", VK_UP},
    {"RIGHT", VK_RIGHT},
    {"DOWN", VK_DOWN},
    {"PAUSE", VK_PAUSE},
    {"BACK", VK_BACK},
    {"DELETE", VK_DELETE},
    {"ADD", VK_ADD},
    {"SUBTRACT", VK_SUBTRACT},
};

class Replay : public ScenarioTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Replay, JournalMatchesTheReviewedOne)
{
    const fs::path dir = BLOKFALL_REPLAY_DIR;
    for (const std::string &line : read_lines(dir / (GetParam() + ".keys"))) {
        std::istringstream words(line);
        std::string word, arg;
        words >> word >> arg;
        if (word.empty() || word[0] == '#')
            continue;
        if (word == "table") {
            write_file("hiscores.txt",
                       arg == "sample" ? sample_table_bytes() : fresh_table_bytes());
        } else if (word == "seed") {
            seed(static_cast<unsigned int>(std::stoul(arg)));
        } else if (word == "key") {
            auto named = key_names.find(arg);
            key(named != key_names.end() ? named->second : static_cast<UINT>(std::stoul(arg)));
        } else if (word == "wait") {
            idle_ms(std::stoi(arg));
        } else {
            FAIL() << "unknown script line: " << line;
        }
    }
    EXPECT_EQ(run_winmain(1000), 0);

    std::vector<std::string> actual = lines_since(0);
    std::vector<std::string> expected = read_lines(dir / (GetParam() + ".journal"));
    if (actual == expected)
        return;
    if (updating_replays()) {
        const fs::path reviewed = dir / (GetParam() + ".journal");
        ASSERT_TRUE(write_lines(reviewed, actual)) << "cannot write " << reviewed;
        std::cout << "[   NOTE   ] " << GetParam() << ": the journal it got is now " << reviewed
                  << "; review its diff by hand before committing it\n";
        return;
    }
    TempFolder review("replay-" + GetParam());
    review.keep();
    const fs::path out = review.path() / (GetParam() + ".journal.actual");
    EXPECT_TRUE(write_lines(out, actual)) << "cannot write " << out;
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        i++;
    ADD_FAILURE() << "journal differs from line " << i + 1 << ": got \""
                  << (i < actual.size() ? actual[i] : "<end>") << "\", expected \""
                  << (i < expected.size() ? expected[i] : "<end>") << "\"; the whole journal is in "
                  << out << ". If the change is meant, BLOKFALL_UPDATE_REPLAYS=1 writes it over "
                  << (dir / (GetParam() + ".journal")) << "; then review the diff by hand";
}

INSTANTIATE_TEST_SUITE_P(Scripts, Replay, ::testing::ValuesIn(replay_names()),
                         [](const auto &info) { return info.param; });

}  // namespace

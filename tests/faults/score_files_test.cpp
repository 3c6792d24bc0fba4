// Score files the game did not write: every length from 0 to 100 bytes, names
// without their zero bytes, counts at the edges of what 32 bits hold. The game
// starts, shows three characters per count, and saves what it shows.
#include "tests/support/scenario_test.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

const int edge_counts[5] = {INT_MIN, -1, 999, 1000, INT_MAX};

// 100 bytes: forty name bytes, none of them zero; ten counts cycling through
// the edges; twenty bytes past the table.
Bytes long_file()
{
    Bytes out;
    for (int i = 0; i < 40; i++)
        out.push_back(static_cast<uint8_t>(i % 2 ? 'a' + i % 26 : 0x80 + i));
    for (int i = 0; i < 10; i++)
        for (int b = 0; b < 4; b++)
            out.push_back(
                static_cast<uint8_t>(static_cast<uint32_t>(edge_counts[i % 5]) >> (8 * b)));
    for (int i = 0; i < 20; i++)
        out.push_back('x');
    return out;
}

struct Shown {
    std::vector<std::string> names;
    std::vector<std::string> counts;
};

class ScoreFiles : public ScenarioTest {
protected:
    // The first frame's table, then Escape; each run starts with the table all
    // zero, as a fresh process has it before reading its file.
    Shown start_and_quit()
    {
        Shown shown;
        act([&] {
            for (int i = 0; i < 10; i++) {
                auto names = texts_at(seam::journal(), 282, 116 + 16 * i);
                auto counts = texts_at(seam::journal(), 350, 116 + 16 * i);
                shown.names.push_back(names.empty() ? "" : names.front());
                shown.counts.push_back(counts.empty() ? "" : counts.front());
            }
            seam::press_key(VK_ESCAPE);
        });
        EXPECT_EQ(run_winmain(), 0);
        EXPECT_TRUE(seam::message_boxes().empty());
        return shown;
    }
};

bool is_count_text(const std::string &text)
{
    if (text.size() != 3 || text[2] < '0' || text[2] > '9')
        return false;
    for (char c : text)
        if (std::strchr(" -0123456789", c) == nullptr || c == 0)
            return false;
    return true;
}

}  // namespace

TEST_F(ScoreFiles, EveryLengthStartsShowsThreeCharactersAndSavesWhatItShows)
{
    const Bytes whole = long_file();
    draw_assets(dir_);
    const fs::path file = "hiscores.txt";

    for (size_t length = 0; length <= whole.size(); length++) {
        SCOPED_TRACE("a file of " + std::to_string(length) + " bytes");
        write_file(file, Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        Shown first = start_and_quit();

        Bytes saved = read_file(file);
        ASSERT_EQ(saved.size(), 80u);
        for (int i = 0; i < 10; i++) {
            SCOPED_TRACE("entry " + std::to_string(i));
            ASSERT_EQ(first.names[i].size(), 3u);
            ASSERT_TRUE(is_count_text(first.counts[i])) << '"' << first.counts[i] << '"';
            // The name as the file gave it, as far as the file reached.
            for (size_t b = 0; b < 3; b++) {
                size_t at = 4 * i + b;
                EXPECT_EQ(static_cast<uint8_t>(first.names[i][b]), at < length ? whole[at] : 0);
            }
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(&saved[4 * i]), 3),
                      first.names[i]);
            EXPECT_EQ(saved[4 * i + 3], 0) << "a saved name without its zero byte";
            if (length >= 44u + 4 * i && edge_counts[i % 5] == 999) {
                EXPECT_EQ(first.counts[i], "999");
            }
        }

        // What was saved comes back as the same table, and saves the same.
        Shown second = start_and_quit();
        EXPECT_EQ(second.names, first.names);
        EXPECT_EQ(second.counts, first.counts);
        EXPECT_EQ(read_file(file), saved);
    }
}

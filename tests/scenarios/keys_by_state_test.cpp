// The keys that act only in some states: plus and minus choose the level
// whenever no game runs (the game-over display and name entry included), and
// Delete clears the table only between games. Where they do not act they do
// nothing at all: no change, and no frame step.
#include "scenario.h"

#include "game/state.h"
#include "scores/table.h"

#include <cstring>
#include <ostream>

namespace {

enum class State { Idle, Running, Paused, GameOverDisplay, NameEntry };

struct Flags {
    int playing, paused, game_over, entering;
    bool operator==(const Flags &) const = default;
};

struct StateCase {
    const char *name;
    State state;
    Flags flags;  // as the key finds them
};

const StateCase states[] = {
    {"Idle", State::Idle, {0, 0, 0, 0}},
    {"Running", State::Running, {1, 0, 0, 0}},
    {"Paused", State::Paused, {1, 1, 0, 0}},
    // Lost without a line: no count beats the table's last 0, so no name entry.
    {"GameOverDisplay", State::GameOverDisplay, {0, 0, 1, 0}},
    {"NameEntry", State::NameEntry, {0, 0, 0, 1}},
};

struct KeyCase {
    const char *name;
    UINT vk;
    int level_step;  // 0 for Delete
};

const KeyCase keys_[] = {
    {"NumPadPlus", VK_ADD, +1},
    {"Plus", VK_OEM_PLUS, +1},
    {"NumPadMinus", VK_SUBTRACT, -1},
    {"Minus", VK_OEM_MINUS, -1},
    {"Delete", VK_DELETE, 0},
};

struct Case {
    StateCase state;
    KeyCase key;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.key.name << " in " << c.state.name;
}

// What the game holds that these keys may change or show.
struct Seen {
    size_t at = 0;  // journal length
    Flags flags = {};
    int level = 0, next_score = 0;
    Bytes table;
    BLOCK piece = {};
};

Seen look()
{
    Seen s;
    s.at = seam::journal().size();
    s.flags = {playing, paused, game_over, enteringhiscore};
    s.level = level;
    s.next_score = next_score;
    const unsigned char *names = reinterpret_cast<const unsigned char *>(hiscorenames);
    const unsigned char *counts = reinterpret_cast<const unsigned char *>(hiscores);
    s.table.assign(names, names + sizeof hiscorenames);
    s.table.insert(s.table.end(), counts, counts + sizeof hiscores);
    s.piece = current_block;
    return s;
}

bool same_piece(const BLOCK &a, const BLOCK &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class KeysByState : public ScenarioTest, public ::testing::WithParamInterface<Case> {
protected:
    // Level 3 first, so that minus is not refused for the level alone.
    void reach(State state)
    {
        keys({VK_ADD, VK_ADD});
        if (state == State::Idle)
            return;
        key(VK_RETURN);
        if (state == State::Paused)
            key(VK_PAUSE);
        if (state == State::GameOverDisplay || state == State::NameEntry)
            // The clock stands still, so the display lasts.
            until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
        if (state == State::NameEntry)
            idle_ms(3100);
    }
};

TEST_P(KeysByState, ActsOnlyWhereItMayAndElseDoesNothing)
{
    const Case &c = GetParam();
    // Counts below zero let even a game without a line into the table.
    write_file(
        "hiscores.txt",
        c.state.state == State::NameEntry
            ? table_file({"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"},
                         {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10})
            : sample_table_bytes());
    Seen before, after;
    reach(c.state.state);
    act([&] { before = look(); });
    key(c.key.vk);
    act([&] { after = look(); });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);

    ASSERT_EQ(before.flags, c.state.flags) << "the state was not reached";
    ASSERT_EQ(before.level, 3);
    const bool no_game = c.state.flags.playing == 0;
    const bool between_games =
        no_game && c.state.flags.game_over == 0 && c.state.flags.entering == 0;
    const bool acts = c.key.level_step != 0 ? no_game : between_games;
    auto drawn = frames(before.at, after.at);
    EXPECT_EQ(after.flags, before.flags);
    if (!acts) {
        EXPECT_EQ(drawn.size(), 0u) << "a refused key ran a frame step";
        EXPECT_EQ(after.level, before.level);
        EXPECT_EQ(after.next_score, before.next_score);
        EXPECT_EQ(after.table, before.table);
        EXPECT_TRUE(same_piece(after.piece, before.piece)) << "the piece moved";
        return;
    }
    ASSERT_EQ(drawn.size(), 1u);
    if (c.key.level_step != 0) {
        EXPECT_EQ(after.level, before.level + c.key.level_step);
        EXPECT_EQ(after.next_score, before.next_score + 10 * c.key.level_step);
        EXPECT_TRUE(has_text(drawn[0], c.key.level_step > 0 ? "Level -   4" : "Level -   2"));
        EXPECT_EQ(after.table, before.table);
    } else {
        EXPECT_EQ(after.level, before.level);
        Bytes cleared(sizeof hiscorenames, 0);
        for (size_t i = 0; i < HISCORE_ENTRIES; i++)
            std::memset(&cleared[HISCORE_NAME_BYTES * i], ' ', 3);
        cleared.resize(sizeof hiscorenames + sizeof hiscores, 0);
        EXPECT_EQ(after.table, cleared);
        EXPECT_FALSE(has_text(drawn[0], "AAA")) << "the frame still shows the old table";
    }
}

std::vector<Case> all_cases()
{
    std::vector<Case> out;
    for (const StateCase &s : states)
        for (const KeyCase &k : keys_)
            out.push_back({s, k});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Each, KeysByState, ::testing::ValuesIn(all_cases()), [](const auto &info) {
    return std::string(info.param.key.name) + "In" + info.param.state.name;
});

}  // namespace

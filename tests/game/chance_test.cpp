// The game's own generator: each of 0 to 6 as likely as the others, also one
// after another and over the seeds of neighbouring seconds; a seed plays its
// draws again; and the seed start-up takes, from BLOKFALL_SEED or the clock.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/chance.h"
#include "game/state.h"

namespace {

// Pearson's statistic of counts that should each be `expected`.
double chi_square(const std::vector<long> &counts, double expected)
{
    double sum = 0;
    for (long c : counts)
        sum += (c - expected) * (c - expected) / expected;
    return sum;
}

// Bounds that a fair generator passes but for one time in ten thousand.
const double bound_6_degrees = 27.9;
const double bound_48_degrees = 88.0;

std::vector<int> draws(int n)
{
    std::vector<int> drawn;
    for (int i = 0; i < n; i++)
        drawn.push_back(draw_piece());
    return drawn;
}

TEST(Chance, EveryPieceAndEveryPairOfPiecesEquallyLikely)
{
    for (uint32_t seed : {0u, 1u, 12345u, 1700000000u, 4294967295u}) {
        SCOPED_TRACE(seed);
        seed_chance(seed);
        std::vector<long> singles(7), pairs(49);
        int before = draw_piece();
        const int n = 490000;
        for (int i = 0; i < n; i++) {
            int piece = draw_piece();
            ASSERT_GE(piece, 0);
            ASSERT_LE(piece, 6);
            singles[piece] += 1;
            pairs[before * 7 + piece] += 1;
            before = piece;
        }
        EXPECT_LT(chi_square(singles, n / 7.0), bound_6_degrees);
        EXPECT_LT(chi_square(pairs, n / 49.0), bound_48_degrees);
    }
}

// Games started in neighbouring seconds begin with any of the seven pieces,
// and the first piece of one says nothing of the next one's: an unmixed seed
// would make them follow one another.
TEST(Chance, NeighbouringSecondsStartWithUnrelatedPieces)
{
    std::vector<long> firsts(7), pairs(49);
    const uint32_t now = 1700000000u;
    const int n = 49000;
    int before = -1;
    for (uint32_t s = now; s < now + n; s++) {
        seed_chance(s);
        int first = draw_piece();
        firsts[first] += 1;
        if (before >= 0)
            pairs[before * 7 + first] += 1;
        before = first;
    }
    EXPECT_LT(chi_square(firsts, n / 7.0), bound_6_degrees);
    EXPECT_LT(chi_square(pairs, (n - 1) / 49.0), bound_48_degrees);
}

TEST(Chance, ASeedDrawsTheSamePiecesAgain)
{
    seed_chance(99);
    const std::vector<int> first = draws(200);
    seed_chance(100);
    const std::vector<int> next_seed = draws(200);
    draws(1000);
    seed_chance(99);
    EXPECT_EQ(draws(200), first);
    EXPECT_NE(next_seed, first);
}

// What start-up seeds with, for each form of the setting.
TEST(Chance, StartSeedIsTheSettingWhenItIsANumberElseTheClock)
{
    struct Case {
        const char *setting;  // nullptr: not set
        bool taken;
        uint32_t seed;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"0042", true, 42},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 0},
        {"99999999999999999999999", false, 0},
        {"-1", false, 0},
        {" 42", false, 0},
        {"42 ", false, 0},
        {"12x", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting ? std::string("\"") + c.setting + "\"" : std::string("unset"));
        if (c.setting)
            setenv("BLOKFALL_SEED", c.setting, 1);
        else
            unsetenv("BLOKFALL_SEED");
        const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
        const uint32_t seed = chance_seed_at_start();
        const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
        if (c.taken) {
            EXPECT_EQ(seed, c.seed);
        } else {
            EXPECT_GE(seed, before);
            EXPECT_LE(seed, after);
        }
    }
    unsetenv("BLOKFALL_SEED");
}

// The generator's step and its inverse, to set the word that comes next.
uint32_t step(uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}
uint32_t undo_left(uint32_t y, int s)
{
    uint32_t x = y;
    for (int i = s; i < 32; i += s)
        x ^= y << i;
    return x;
}
uint32_t undo_right(uint32_t y, int s)
{
    uint32_t x = y;
    for (int i = s; i < 32; i += s)
        x ^= y >> i;
    return x;
}
uint32_t word_before(uint32_t w)
{
    return undo_left(undo_right(undo_left(w, 5), 17), 13);
}

// 2^32 - 1 words do not share out evenly among seven pieces: the three highest would
// give 0, 1 and 2 once more than the rest. Each of them is drawn again; the highest
// word below them is a piece like any other.
TEST(Chance, TheThreeHighestWordsAreDrawnAgain)
{
    struct Case {
        uint32_t word;
        bool drawn_again;
    } cases[] = {
        {0xFFFFFFFFu, true},
        {0xFFFFFFFEu, true},
        {0xFFFFFFFDu, true},
        {0xFFFFFFFCu, false},
        {1u, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(step(word_before(c.word)), c.word);
        const uint32_t next = step(c.word);
        ASSERT_LT(next - 1, 0xFFFFFFFCu) << "the word after must be an ordinary one";
        chance_word = word_before(c.word);
        const int piece = draw_piece();
        if (c.drawn_again) {
            EXPECT_EQ(piece, int((next - 1) % 7));
            EXPECT_EQ(chance_word, next);
        } else {
            EXPECT_EQ(piece, int((c.word - 1) % 7));
            EXPECT_EQ(chance_word, c.word);
        }
    }
}

}  // namespace

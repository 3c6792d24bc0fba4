// Where a lost game's count enters the table, clearing, and name entry.
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/state.h"
#include "scores/table.h"

namespace {

// Takes exactly three characters and looks for no zero byte, so blanks at the end count in a
// comparison.
std::string name_of(int entry)
{
    return std::string(hiscorenames[entry], 3);
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table and the entry state are globals that outlive a test, so each test has to begin
        // by putting them back.
        clearhiscores();
        enteringhiscore = 0;
        newposition = 0;
        hiscorecharnum = 0;
        hiscorechar = 0;
        score = 0;
    }

    // Counts 100, 90, ... 10 named "N0 " to "N9 ".
    static void fill_descending()
    {
        for (int i = 0; i < HISCORE_ENTRIES; i++) {
            const char name[4] = {'N', static_cast<char>('0' + i), ' ', 0};
            std::memcpy(hiscorenames[i], name, 4);
            // Runs from 100 at entry 0 down to 10 at entry 9. The gaps of ten leave room for a
            // count that equals no entry, such as 11.
            hiscores[i] = 100 - 10 * i;
            std::snprintf(hiscorestext[i], 4, "%3d", hiscores[i]);
        }
    }

    static void start_entry_for(int lines)
    {
        score = lines;
        checkhiscore();
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_EQ(enteringhiscore, 1);
    }

    // One key press as far as the name is concerned: capture only holds the character, and the
    // write puts it in the name and moves the position on.
    static void type(char c)
    {
        capture_hiscore_char(c);
        write_hiscore_char();
    }
};

TEST_F(TableTest, ClearedTableIsTenBlankNamesWithZeroCounts)
{
    // SetUp has already cleared the table, so it is filled first to give the clearing something to
    // remove.
    fill_descending();
    clearhiscores();
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        // Four bytes are compared, so the zero byte after the three blanks is checked too.
        EXPECT_EQ(std::memcmp(hiscorenames[i], "   ", 4), 0) << i;
        EXPECT_EQ(hiscores[i], 0) << i;
        EXPECT_EQ(std::memcmp(hiscorestext[i], "  0", 4), 0) << i;
    }
}

struct InsertCase {
    const char *name;
    int lines;
    int entering;
    int position;
};

// Positions follow from the counts 100, 90, ... 10. 90 ties with entry 1 and so lands at 2; 11
// beats only the last 10 and lands at 9; 10 ties with the last entry and finds no place below it.
const InsertCase insert_cases[] = {
    {"equal_to_last_stays_out", 10, 0, 0},
    {"one_above_last_enters_last", 11, 1, 9},
    {"equal_goes_below_equal", 90, 1, 2},
    {"best_enters_first", 101, 1, 0},
    {"none_stays_out", 0, 0, 0},
};

void PrintTo(const InsertCase &c, std::ostream *os)
{
    *os << c.name;
}

// TableTest is already a Test, so the parameter comes in through WithParamInterface; TestWithParam
// would bring in a second Test base.
class InsertTest : public TableTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, EntersBelowEveryEqualCount)
{
    const InsertCase &c = GetParam();
    fill_descending();
    score = c.lines;

    checkhiscore();

    EXPECT_EQ(enteringhiscore, c.entering);
    // A count that stays out must leave the counts and names just as they were filled.
    if (c.entering == 0) {
        for (int i = 0; i < HISCORE_ENTRIES; i++) {
            EXPECT_EQ(hiscores[i], 100 - 10 * i);
            EXPECT_EQ(name_of(i), std::string("N") + static_cast<char>('0' + i) + " ");
        }
        return;
    }
    EXPECT_EQ(newposition, c.position);
    EXPECT_EQ(hiscores[c.position], c.lines);
    EXPECT_EQ(name_of(c.position), "   ");
    char text[4];
    std::snprintf(text, sizeof text, "%3d", c.lines);
    EXPECT_STREQ(hiscorestext[c.position], text);
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        if (i == c.position)
            continue;
        // Entries above the new one keep their index, and those below hold what stood one higher.
        // With the new entry at 2, entry 3 holds the old entry 2 (count 80), and the old entry 9
        // has dropped off.
        const int old = i < c.position ? i : i - 1;
        EXPECT_EQ(hiscores[i], 100 - 10 * old) << i;
        EXPECT_EQ(name_of(i), std::string("N") + static_cast<char>('0' + old) + " ") << i;
        EXPECT_EQ(hiscorenames[i][3], '\0') << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertTest, ::testing::ValuesIn(insert_cases),
                         [](const ::testing::TestParamInfo<InsertCase> &info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(TableTest, AnyLineEntersAClearedTableFirstAndMovesTheRestDown)
{
    // The counts are all zero after clearing, so only these first letters, A to J, can show that
    // the entries moved.
    for (int i = 0; i < HISCORE_ENTRIES; i++)
        hiscorenames[i][0] = static_cast<char>('A' + i);
    // Leftovers of an earlier entry, which the start of a new one has to reset to 0.
    hiscorecharnum = 2;
    hiscorechar = 'Q';

    start_entry_for(1);

    EXPECT_EQ(newposition, 0);
    EXPECT_EQ(hiscores[0], 1);
    EXPECT_STREQ(hiscorestext[0], "  1");
    EXPECT_EQ(name_of(0), "   ");
    for (int i = 1; i < HISCORE_ENTRIES; i++)
        EXPECT_EQ(name_of(i), std::string(1, static_cast<char>('A' + i - 1)) + "  ") << i;
    EXPECT_EQ(hiscorecharnum, 0);
    EXPECT_EQ(hiscorechar, 0);
}

TEST_F(TableTest, NameWithoutZeroByteMovesAsItsFirstThreeCharacters)
{
    // All four bytes are letters, with no zero byte. After the move by one the fourth must be
    // zero, which the four-byte comparisons below check through the literal's own ending.
    std::memcpy(hiscorenames[3], "WXYZ", 4);
    std::memcpy(hiscorenames[8], "KLMN", 4);

    start_entry_for(5);

    EXPECT_EQ(std::memcmp(hiscorenames[4], "WXY", 4), 0);
    EXPECT_EQ(std::memcmp(hiscorenames[9], "KLM", 4), 0);
}

TEST_F(TableTest, FourthCharacterReplacesTheThirdAndBackspaceReopensIt)
{
    start_entry_for(3);
    type('A');
    type('B');
    type('C');
    type('D');
    EXPECT_EQ(name_of(0), "ABD");
    EXPECT_EQ(hiscorecharnum, 3);

    // The position stands at 3, past the last character. Backspace takes it to 2 and blanks that
    // place, so the E typed next lands where the D was.
    backspace_hiscore_char();
    EXPECT_EQ(name_of(0), "AB ");
    EXPECT_EQ(hiscorecharnum, 2);

    type('E');
    EXPECT_EQ(name_of(0), "ABE");
    EXPECT_EQ(hiscorenames[0][3], '\0');
}

TEST_F(TableTest, BackspaceAtTheStartBlanksTheFirstPosition)
{
    start_entry_for(3);
    backspace_hiscore_char();
    EXPECT_EQ(hiscorecharnum, 0);
    EXPECT_EQ(name_of(0), "   ");
    type('Z');
    EXPECT_EQ(name_of(0), "Z  ");
}

TEST_F(TableTest, OnlyTheLastKeyBeforeTheWriteIsWritten)
{
    start_entry_for(3);
    capture_hiscore_char('A');
    capture_hiscore_char('B');
    write_hiscore_char();
    // The first write used up the waiting character, so this one must neither write again nor move
    // the position past 1.
    write_hiscore_char();
    EXPECT_EQ(name_of(0), "B  ");
    EXPECT_EQ(hiscorecharnum, 1);
}

TEST_F(TableTest, CaptureTakesOnlyCodes32To127)
{
    start_entry_for(3);
    const struct {
        int code;
        char stored;
    } codes[] = {{31, 0}, {32, ' '}, {96, '`'}, {127, '\x7f'}, {128, 0}, {8, 0}};
    for (const auto &c : codes) {
        // Reset before each code, so that a 0 afterwards means the code was refused and not that
        // an earlier character was left standing.
        hiscorechar = 0;
        capture_hiscore_char(c.code);
        EXPECT_EQ(hiscorechar, c.stored) << "code " << c.code;
    }
}

TEST_F(TableTest, EndKeepsTheNameAndDropsTheWaitingCharacter)
{
    start_entry_for(3);
    type('A');
    capture_hiscore_char('B');

    end_hiscore_entry();
    // Entry is over, so this must not add the B that was waiting, nor may the backspace after it
    // blank the A.
    write_hiscore_char();
    backspace_hiscore_char();
    capture_hiscore_char('C');

    EXPECT_EQ(enteringhiscore, 0);
    EXPECT_EQ(name_of(0), "A  ");
}

}  // namespace

// load_hiscores and savehiscores on a real file in a fresh working directory.
#include "tests/hiscore_file/hiscore_fixture.h"

#include "errors/messages.h"
#include "scores/file.h"
#include "scores/table.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A round trip through the file: save, overwrite the table in memory, load, compare. Without the
// overwrite the comparison would pass even if the load did nothing.
TEST_F(HiscoreFileTest, SaveThenLoadReproducesNamesCountsAndTexts)
{
    // Three characters and the closing zero fill a four-byte name field exactly. The odd ones are
    // blanks at either end, a name of blanks only, and the control byte 127, written in octal
    // because a hex escape would swallow the b after it.
    const char *names[10] = {
        "ABC", "Z  ", " Q ", "123", "   ", "x y", "!!!", "MMM", "a\177b", "END"};
    // These reach past what three characters can show (1000, the largest int) and below zero: the
    // file holds the full number, whatever the text beside it can display.
    const int counts[10] = {999, 1000, 250, 42, 9, 7, 1, 0, -5, 2147483647};
    for (int i = 0; i < 10; i++) {
        std::memcpy(hiscorenames[i], names[i], 4);
        hiscores[i] = counts[i];
    }
    savehiscores();
    Bytes saved = read_file();
    // Ten names of 4 bytes, then ten counts of 4 bytes.
    ASSERT_EQ(saved.size(), 80u);

    mark_table();
    ASSERT_EQ(load_hiscores(), 1);
    EXPECT_EQ(ErrStr, nullptr);
    for (int i = 0; i < 10; i++) {
        // Compares four bytes, so the closing zero counts too.
        EXPECT_EQ(std::memcmp(hiscorenames[i], names[i], 4), 0) << "entry " << i;
        EXPECT_EQ(hiscores[i], counts[i]) << "entry " << i;
    }
    // The load also rebuilds the display texts, right-aligned to three characters: 42 becomes a
    // blank and "42".
    EXPECT_STREQ(hiscorestext[0], "999");
    EXPECT_STREQ(hiscorestext[3], " 42");
    EXPECT_STREQ(hiscorestext[4], "  9");
    EXPECT_STREQ(hiscorestext[7], "  0");
    // Saving what was loaded gives the same bytes again.
    savehiscores();
    EXPECT_EQ(read_file(), saved);
}

TEST_F(HiscoreFileTest, FreshTableSavesAsBlankNamesAndZeroCounts)
{
    clearhiscores();
    savehiscores();
    Bytes expected;
    for (int i = 0; i < 10; i++)
        expected.insert(expected.end(), {32, 32, 32, 0});
    // The ten counts, 4 zero bytes apiece.
    expected.insert(expected.end(), 40, 0);
    EXPECT_EQ(read_file(), expected);

    mark_table();
    ASSERT_EQ(load_hiscores(), 1);
    for (int i = 0; i < 10; i++) {
        EXPECT_STREQ(hiscorenames[i], "   ");
        EXPECT_EQ(hiscores[i], 0);
        EXPECT_STREQ(hiscorestext[i], "  0");
    }
}

TEST_F(HiscoreFileTest, CountsAreLittleEndianBothWays)
{
    // Count i starts at byte 40 + 4 * i, so bytes 40, 44 and 76 begin counts 0, 1 and 9.
    Bytes bytes = numbered_file();
    bytes[40] = 21;
    bytes[41] = 0;
    bytes[42] = 0;
    bytes[43] = 0;
    bytes[44] = 0x01;
    bytes[45] = 0x02;
    bytes[46] = 0;
    bytes[47] = 0;
    bytes[76] = 0xFF;
    bytes[77] = 0xFF;
    bytes[78] = 0xFF;
    bytes[79] = 0xFF;
    write_file(bytes);
    ASSERT_EQ(load_hiscores(), 1);
    EXPECT_EQ(hiscores[0], 21);
    EXPECT_EQ(hiscores[1], 0x0201);
    EXPECT_EQ(hiscores[9], -1);
    EXPECT_STREQ(hiscorestext[0], " 21");

    // Four different bytes, so that any swap on the way out shows; count 2 begins at byte 48,
    // lowest byte first.
    hiscores[2] = 0x11223344;
    savehiscores();
    Bytes saved = read_file();
    EXPECT_EQ(saved[48], 0x44);
    EXPECT_EQ(saved[49], 0x33);
    EXPECT_EQ(saved[50], 0x22);
    EXPECT_EQ(saved[51], 0x11);
}

// A short file fills what it covers, byte by byte; the rest stays as it was.
TEST_F(HiscoreFileTest, ShortFileLoadsWhatItCovers)
{
    const Bytes full = numbered_file();
    // The cuts fall before the first byte, inside a name, one byte short of the names' end,
    // between names and counts, inside a count, and one byte short of the whole.
    for (size_t length : {size_t(0), size_t(2), size_t(39), size_t(40), size_t(42), size_t(79)}) {
        SCOPED_TRACE("length " + std::to_string(length));
        write_file(Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        mark_table();
        // A short file, even an empty one, still counts as loaded.
        ASSERT_EQ(load_hiscores(), 1);
        EXPECT_EQ(ErrStr, nullptr);

        unsigned char names[40];
        std::memcpy(names, hiscorenames, 40);
        for (size_t at = 0; at < 40; at++) {
            // A field the file did not reach still holds the marker, with no
            // zero byte, so it is cut to three characters as well.
            unsigned char want = at < length ? full[at] : (at % 4 == 3 ? 0 : '#');
            // With length 2, name 0 is two bytes of the file, then '#', then the zero.
            EXPECT_EQ(names[at], want) << "name byte " << at;
        }
        for (int i = 0; i < 10; i++) {
            // Builds the expected count from file bytes and marker bytes. With length 79, count 9
            // (9009, or 0x2331) lacks only its top byte and becomes 0x5A002331.
            uint32_t want = 0;
            for (int b = 0; b < 4; b++) {
                size_t at = 40 + 4 * i + b;
                unsigned char byte = at < length ? full[at] : 0x5A;
                // Widened to unsigned first: a byte of 128 or more shifted by 24 would not fit an
                // int.
                want |= uint32_t(byte) << (8 * b);
            }
            EXPECT_EQ(static_cast<uint32_t>(hiscores[i]), want) << "count " << i;
            char text[4];
            std::memcpy(text, hiscorestext[i], 4);
            // Holds even for an untouched count, 0x5A5A5A5A, which has ten digits.
            EXPECT_EQ(std::strlen(text), 3u) << "count text " << i;
        }
    }
}

TEST_F(HiscoreFileTest, BytesPastTheEightiethAreIgnored)
{
    Bytes bytes = numbered_file();
    Bytes longer = bytes;
    longer.insert(longer.end(), {'X', 'Y', 'Z', 0, 7, 7, 7, 7});
    write_file(longer);
    ASSERT_EQ(load_hiscores(), 1);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(std::memcmp(hiscorenames[i], bytes.data() + 4 * i, 4), 0) << "entry " << i;
        EXPECT_EQ(hiscores[i], 1000 * i + i);
    }
    savehiscores();
    // The save writes 80 bytes again, so the eight extra ones are gone.
    EXPECT_EQ(read_file(), bytes);
}

TEST_F(HiscoreFileTest, NameWithoutZeroByteIsCutToThreeCharacters)
{
    Bytes bytes = numbered_file();
    // Copies four letters and no terminator, which fills name 1 to its last byte.
    std::memcpy(bytes.data() + 4, "WXYZ", 4);
    write_file(bytes);
    ASSERT_EQ(load_hiscores(), 1);
    EXPECT_EQ(std::memcmp(hiscorenames[1], "WXY\0", 4), 0);
    // The neighbouring name must not be touched by the cut.
    EXPECT_EQ(std::memcmp(hiscorenames[0], "A0a\0", 4), 0);
    savehiscores();
    Bytes saved = read_file();
    // The cut is saved too: the Z is gone from the file.
    EXPECT_EQ(std::memcmp(saved.data() + 4, "WXY\0", 4), 0);
}

TEST_F(HiscoreFileTest, MissingFileFailsWithItsMessageAndTouchesNothing)
{
    mark_table();
    EXPECT_EQ(load_hiscores(), 0);
    ASSERT_NE(ErrStr, nullptr);
    // Compares pointers: the message must be that very constant, not just equal text.
    EXPECT_EQ(ErrStr, Err_Hiscore_File);
    EXPECT_STREQ(ErrStr, "Hiscore file Error");
    EXPECT_EQ(hiscorenames[0][0], '#');
    EXPECT_EQ(hiscores[0], 0x5A5A5A5A);
    // The game never makes the file itself at start-up.
    EXPECT_FALSE(fs::exists("hiscores.txt"));

    // A later open succeeds once the file is there: the stream is left usable.
    write_file(numbered_file());
    ErrStr = nullptr;
    EXPECT_EQ(load_hiscores(), 1);
    EXPECT_EQ(hiscores[3], 3003);
}

TEST_F(HiscoreFileTest, SaveReplacesTheFileAndLeavesNoTemporaryBehind)
{
    write_file(numbered_file());
    clearhiscores();
    savehiscores();
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // The whole listing is compared, so a leftover under any name fails the test.
    EXPECT_EQ(names, std::vector<std::string>{"hiscores.txt"});
    EXPECT_EQ(read_file().size(), 80u);
    // A blank from the cleared table, where the old file had 'A'.
    EXPECT_EQ(read_file()[0], 32);
}

// What interrupted saves leave (partial temporary files, of this version's
// names and the older fixed one) neither harms the old table nor stops the
// next save, which clears them.
TEST_F(HiscoreFileTest, LeftoverTemporaryFromAnInterruptedSave)
{
    const Bytes old = numbered_file();
    write_file(old);
    const char *leftovers[] = {"hiscores.txt.new", "hiscores.txt.new-k1ll3d"};
    for (const char *leftover : leftovers)
        write_file(Bytes{'h', 'a', 'l', 'f'}, leftover);
    ASSERT_EQ(load_hiscores(), 1);
    EXPECT_EQ(hiscores[9], 9009);

    hiscores[9] = 77;
    EXPECT_EQ(savehiscores(), 1);
    Bytes expected = old;
    // Count 9 begins at byte 76. The old 9009 used two bytes, so the second must be cleared as
    // well.
    expected[76] = 77;
    expected[77] = 0;
    expected[78] = 0;
    expected[79] = 0;
    EXPECT_EQ(read_file(), expected);
    for (const char *leftover : leftovers)
        EXPECT_FALSE(fs::exists(leftover)) << leftover;
}

}  // namespace

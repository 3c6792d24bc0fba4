// blokfall_assets: the eight bitmaps, the fresh score file, the icon.
#include "tests/assets/art_files.h"

#include <array>

#include <zlib.h>

namespace {

// PNG stores its integers most significant byte first, the reverse of what le32 reads: 00 00 00 40
// gives 64. The four bytes are read without a bounds check, so callers compare the size first.
uint32_t be32(const std::vector<uint8_t> &b, size_t at)
{
    // Only the top byte needs the cast: a byte promotes to int, and 0x80 or more shifted by 24
    // would not fit in one.
    return (uint32_t)b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The same layout the game loads: ten names of three spaces and a zero byte, then ten counts of 0.
// Entry 1 has its spaces at bytes 4 to 6 and its zero at 7; bytes 40 to 79 stay zero.
std::vector<uint8_t> fresh_scores()
{
    std::vector<uint8_t> b(80, 0);
    for (int i = 0; i < 10; i++)
        b[i * 4] = b[i * 4 + 1] = b[i * 4 + 2] = ' ';
    return b;
}

TEST_F(AssetsTest, WritesTheEightBitmapsAndAFreshScoreFile)
{
    fs::path data = dir / "data" / "nested";  // made if missing
    ASSERT_EQ(run_program(data.string()), 0);

    Bitmap bg = read_bmp(data / "background.bmp");
    EXPECT_EQ(bg.width, 640);
    EXPECT_EQ(bg.height, 480);
    for (const char *t : tiles) {
        SCOPED_TRACE(t);
        Bitmap tile = read_bmp(data / t);
        EXPECT_EQ(tile.width, 20);
        EXPECT_EQ(tile.height, 20);
    }
    EXPECT_EQ(read_file(data / "hiscores.txt"), fresh_scores());
    // No --icon was given, so the run must leave no icon behind.
    EXPECT_FALSE(fs::exists(data / "blokfall.png"));
}

TEST_F(AssetsTest, KeepsAScoreFileThatIsThere)
{
    std::vector<uint8_t> played(80, 0);
    // A step of 7 does not repeat within 256 values, so all 80 bytes differ and one that is moved
    // or rewritten shows up.
    for (size_t i = 0; i < played.size(); i++)
        played[i] = (uint8_t)(i * 7 + 1);
    {
        // The stream lives in a block of its own so that it is flushed and closed before the
        // program looks at the file.
        std::ofstream out(dir / "hiscores.txt", std::ios::binary);
        out.write((const char *)played.data(), (std::streamsize)played.size());
    }
    ASSERT_EQ(run_program(dir.string()), 0);
    EXPECT_EQ(read_file(dir / "hiscores.txt"), played);
    // Shows that the run still drew its bitmaps and did not simply stop at the existing score
    // file.
    EXPECT_TRUE(fs::exists(dir / "violet.bmp"));
}

TEST_F(AssetsTest, RefusesAMissingOrUnknownArgument)
{
    EXPECT_EQ(run_program(""), 2);
    EXPECT_EQ(run_program(dir.string() + " --shiny"), 2);
    EXPECT_EQ(run_program(dir.string() + " --icon"), 2);
    EXPECT_EQ(run_program(dir.string() + " --ico"), 2);
    // The single quotes keep the empty size as an argument of its own; without them the shell
    // would drop it and --icon would be taken as the size.
    for (const char *size : {"15", "0", "48px", "2000", ""})
        EXPECT_EQ(run_program(dir.string() + " --icon-size '" + size + "' --icon " +
                              (dir / "i.png").string()),
                  2)
            << size;
    // A refusal has to come before any output: neither the icon nor the first tile may exist.
    EXPECT_FALSE(fs::exists(dir / "i.png"));
    EXPECT_FALSE(fs::exists(dir / "red.bmp"));
}

TEST_F(AssetsTest, TextAreasAndWellAreDarkAndTheWellIsFramed)
{
    ASSERT_EQ(run_program(dir.string()), 0);
    Bitmap bg = read_bmp(dir / "background.bmp");
    // max_channel indexes without a check, and read_bmp hands back an empty rgb when the file's
    // size is wrong, so stop here first.
    ASSERT_EQ(bg.rgb.size(), 640u * 480u * 3u);

    // Where texts stand (black character cells) and the well: dark everywhere.
    struct Area {
        // x1 and y1 are exclusive: the well's 220 to 420 by 80 to 400 is 200 by 320 pixels.
        int x0, y0, x1, y1;
    } const dark_areas[] = {
        {220, 80, 420, 400},   // the well, with the table and the state texts in it
        {10, 50, 190, 162},    // help block
        {520, 50, 620, 82},    // counters
        {500, 294, 560, 310},  // "Preview"
        {510, 350, 590, 390},  // the preview cells
        {235, 440, 480, 456},  // "Press Enter to Start a New Game"
    };
    for (const Area &a : dark_areas)
        for (int y = a.y0; y < a.y1; y++)
            for (int x = a.x0; x < a.x1; x++)
                ASSERT_LE(bg.max_channel(x, y), 40) << "at " << x << ", " << y;

    // The frame around the well stands out from it on every side.
    int brighter_sides = 0;
    // Each sample is the fifth pixel outside the well on its side, such as x = 215 against a left
    // edge at 220.
    int frame_samples[4][2] = {{215, 240}, {424, 240}, {320, 75}, {320, 404}};
    for (auto &s : frame_samples)
        brighter_sides += bg.max_channel(s[0], s[1]) >= 60;
    EXPECT_EQ(brighter_sides, 4);
}

TEST_F(AssetsTest, TilesAreShadedBlocksOfSevenColours)
{
    ASSERT_EQ(run_program(dir.string()), 0);
    // Fixed-size colours: GCC 12 at -O3 warns of an unbounded memcmp in sorting vectors.
    std::vector<std::array<uint8_t, 3>> faces;
    for (const char *t : tiles) {
        SCOPED_TRACE(t);
        Bitmap tile = read_bmp(dir / t);
        ASSERT_EQ(tile.rgb.size(), 20u * 20u * 3u);
        // The face beside the mark, which takes the middle.
        int face = tile.max_channel(4, 10);
        // A darker rim on all four sides, so neighbours read as separate blocks.
        for (int i = 0; i < 20; i++) {
            EXPECT_LT(tile.max_channel(i, 0), face);
            EXPECT_LT(tile.max_channel(i, 19), face);
            EXPECT_LT(tile.max_channel(0, i), face);
            EXPECT_LT(tile.max_channel(19, i), face);
        }
        // Lit from the top left.
        EXPECT_GT(tile.max_channel(10, 2), tile.max_channel(10, 17));
        const uint8_t *c = &tile.rgb[(10 * 20 + 4) * 3];
        faces.push_back({c[0], c[1], c[2]});
    }
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(std::unique(faces.begin(), faces.end()), faces.end());
}

// The CRC-32 that PNG uses, one bit at a time from the low end, with the register starting at all
// ones and inverted at the end.
uint32_t crc32_of(const uint8_t *data, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        crc ^= data[i];
        for (int k = 0; k < 8; k++)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

TEST_F(AssetsTest, IconIsAValidPngOf64By64)
{
    fs::path icon = dir / "blokfall.png";
    ASSERT_EQ(run_program(dir.string() + " --icon " + icon.string()), 0);
    std::vector<uint8_t> b = read_file(icon);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(b.size(), 8u);
    ASSERT_TRUE(std::equal(signature, signature + 8, b.begin()));

    std::vector<uint8_t> zlib;
    std::vector<std::string> chunk_types;
    size_t at = 8;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so an empty one such
    // as IEND still takes 12 bytes.
    while (at + 12 <= b.size()) {
        uint32_t len = be32(b, at);
        ASSERT_LE(at + 12 + len, b.size());
        std::string type(b.begin() + (long)at + 4, b.begin() + (long)at + 8);
        chunk_types.push_back(type);
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the count of len + 4.
        EXPECT_EQ(be32(b, at + 8 + len), crc32_of(&b[at + 4], len + 4)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(be32(b, at + 8), 64u);
            EXPECT_EQ(be32(b, at + 12), 64u);
            EXPECT_EQ(b[at + 16], 8);  // bits
            EXPECT_EQ(b[at + 17], 6);  // RGBA
        }
        if (type == "IDAT")
            zlib.insert(zlib.end(), b.begin() + (long)at + 8, b.begin() + (long)(at + 8 + len));
        at += 12 + len;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(chunk_types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Deflated by zlib (which checks the stream's own checksum), unfiltered rows.
    ASSERT_GE(zlib.size(), 6u);
    // A zlib stream's first two bytes, read as one big-endian number, are a multiple of 31: 0x78
    // 0x9C is 30876, or 31 * 996.
    EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0);
    // 64 rows of a filter byte and 256 pixel bytes make 16448; the spare byte lets a stream that
    // is one byte too long show in raw_size.
    std::vector<uint8_t> raw(64u * (1 + 64 * 4) + 1);
    uLongf raw_size = (uLongf)raw.size();
    ASSERT_EQ(uncompress(raw.data(), &raw_size, zlib.data(), (uLong)zlib.size()), Z_OK);
    ASSERT_EQ(raw_size, 64u * (1 + 64 * 4));
    for (size_t row = 0; row < 64; row++)
        EXPECT_EQ(raw[row * 257], 0) << "row " << row << " has a filter";
    EXPECT_LT(b.size(), raw_size / 4) << "hardly compressed";
    // Opaque in the middle, clear in the rounded corner.
    EXPECT_EQ(raw[32 * 257 + 1 + 32 * 4 + 3], 255);
    // Alpha is the fourth byte of a pixel and follows the row's filter byte, so the top left
    // corner's is raw[4].
    EXPECT_EQ(raw[0 * 257 + 1 + 0 * 4 + 3], 0);
}

// The icon at the size asked for, on either side of its path; 64 unless asked.
TEST_F(AssetsTest, IconsComeAtTheSizeAsked)
{
    // The strings carry their own spaces, since they are pasted straight into the command line.
    const struct {
        const char *before, *after;
        uint32_t size;
    } cases[] = {{"", "", 64},
                 {"--icon-size 48 ", "", 48},
                 {"", " --icon-size 256", 256},
                 {"--icon-size 16 ", "", 16}};
    for (const auto &c : cases) {
        fs::path icon = dir / ("icon-" + std::to_string(c.size) + ".png");
        ASSERT_EQ(run_program(dir.string() + " " + c.before + "--icon " + icon.string() + c.after),
                  0)
            << c.size;
        std::vector<uint8_t> b = read_file(icon);
        // The signature, the first chunk's length and type, and the width and height together fill
        // these 24 bytes.
        ASSERT_GE(b.size(), 24u) << c.size;
        EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR") << c.size;
        EXPECT_EQ(be32(b, 16), c.size);
        EXPECT_EQ(be32(b, 20), c.size);
    }
}

}  // namespace

// The seven tiles tell apart without colour vision, measured on the bitmaps
// the art program writes.
//
// A view is what one viewer makes of an sRGB pixel, as three values 0..255:
//  - grey: the relative luminance Y = 0.2126 R + 0.7152 G + 0.0722 B of the
//    decoded (linear) channels, encoded back with the sRGB curve, in all three;
//  - protanopia, deuteranopia, tritanopia: the full-severity (1.0) simulations
//    of Machado, Oliveira and Fernandes (2009), the 3 x 3 matrix applied to the
//    decoded channels, clamped to 0..1 and encoded back with the sRGB curve.
// Two pixels differ in a view by the mean of |dR|, |dG|, |dB| there (|dY| in
// grey); two tiles differ by the mean of that over their 400 pixels.
#include "tests/assets/art_files.h"

#include <array>
#include <cmath>

namespace {

using Seen = std::array<double, 3>;

enum View { GREY, PROTANOPIA, DEUTERANOPIA, TRITANOPIA, VIEW_COUNT };
const char *const view_names[VIEW_COUNT] = {"grey", "protanopia", "deuteranopia", "tritanopia"};

// Severity 1.0, rows give linear R, G, B out.
const double machado_2009[3][3][3] = {
    {{0.152286, 1.052583, -0.204868},
     {0.114503, 0.786281, 0.099216},
     {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968},
     {0.280085, 0.672501, 0.047413},
     {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779},
     {-0.078411, 0.930809, 0.147602},
     {0.004733, 0.691367, 0.303900}},
};

double decode(double v)
{
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double encode(double linear)
{
    double v = std::clamp(linear, 0.0, 1.0);
    v = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return v * 255.0;
}

Seen seen(View view, const uint8_t *rgb)
{
    const double lin[3] = {decode(rgb[0]), decode(rgb[1]), decode(rgb[2])};
    if (view == GREY) {
        double y = encode(0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]);
        return {y, y, y};
    }
    const double(&m)[3][3] = machado_2009[view - 1];
    Seen out;
    for (int i = 0; i < 3; i++)
        out[i] = encode(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

// a and b: RGB pixels of the same count.
double difference(View view, const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    double sum = 0;
    for (size_t p = 0; p + 2 < a.size(); p += 3) {
        Seen sa = seen(view, &a[p]), sb = seen(view, &b[p]);
        sum += (std::fabs(sa[0] - sb[0]) + std::fabs(sa[1] - sb[1]) + std::fabs(sa[2] - sb[2])) / 3;
    }
    return sum / (double)(a.size() / 3);
}

// The measure itself, on single pixels whose fate in each view is known:
// greys pass every view unchanged, and each view merges a pair its viewer
// confuses while another viewer still tells it apart.
TEST(TileViews, TheMeasureSeesWhatEachViewerSees)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> a, b;
        View view;
        double low, high;
    } const cases[] = {
        {"greys", {100, 100, 100}, {150, 150, 150}, GREY, 49.5, 50.5},
        {"greys", {100, 100, 100}, {150, 150, 150}, PROTANOPIA, 49.5, 50.5},
        {"greys", {100, 100, 100}, {150, 150, 150}, DEUTERANOPIA, 49.5, 50.5},
        {"greys", {100, 100, 100}, {150, 150, 150}, TRITANOPIA, 49.5, 50.5},
        {"red and a green as light", {255, 0, 0}, {0, 148, 0}, GREY, 0, 1},
        {"red and a green as light", {255, 0, 0}, {0, 148, 0}, PROTANOPIA, 20, 255},
        {"green and salmon", {63, 149, 89}, {237, 119, 88}, PROTANOPIA, 0, 1},
        {"green and salmon", {63, 149, 89}, {237, 119, 88}, DEUTERANOPIA, 20, 255},
        {"green and rose", {63, 170, 89}, {234, 77, 99}, DEUTERANOPIA, 0, 1},
        {"green and rose", {63, 170, 89}, {234, 77, 99}, PROTANOPIA, 20, 255},
        {"pink and orange", {255, 0, 105}, {240, 75, 0}, TRITANOPIA, 0, 2},
        {"pink and orange", {255, 0, 105}, {240, 75, 0}, PROTANOPIA, 20, 255},
    };
    for (const Case &c : cases) {
        double d = difference(c.view, c.a, c.b);
        EXPECT_GE(d, c.low) << c.what << " in " << view_names[c.view];
        EXPECT_LE(d, c.high) << c.what << " in " << view_names[c.view];
    }
}

std::vector<std::vector<uint8_t>> drawn_tiles(const fs::path &dir)
{
    std::vector<std::vector<uint8_t>> out;
    if (run_program(dir.string()) != 0)
        return out;
    for (const char *t : tiles) {
        Bitmap tile = read_bmp(dir / t);
        if (tile.width != 20 || tile.height != 20)
            return {};
        out.push_back(tile.rgb);
    }
    return out;
}

TEST_F(AssetsTest, EveryTwoTilesDifferByAtLeast25InEveryView)
{
    std::vector<std::vector<uint8_t>> drawn = drawn_tiles(dir);
    ASSERT_EQ(drawn.size(), 7u);
    for (int v = 0; v < VIEW_COUNT; v++)
        for (int i = 0; i < 7; i++)
            for (int j = i + 1; j < 7; j++)
                EXPECT_GE(difference((View)v, drawn[i], drawn[j]), 25.0)
                    << tiles[i] << " and " << tiles[j] << " in " << view_names[v];
}

// Not lightness alone: each face has a dark mark cut into it, and no two
// marks share their shape.
TEST_F(AssetsTest, EachTileCarriesAMarkOfItsOwn)
{
    std::vector<std::vector<uint8_t>> drawn = drawn_tiles(dir);
    ASSERT_EQ(drawn.size(), 7u);
    std::vector<std::vector<bool>> marks;
    for (const std::vector<uint8_t> &tile : drawn) {
        // Against the face at its left edge, beside the mark, on the same row.
        std::vector<bool> mark;
        for (int y = 4; y < 16; y++) {
            double face = seen(GREY, &tile[(y * 20 + 4) * 3])[0];
            for (int x = 4; x < 16; x++)
                mark.push_back(seen(GREY, &tile[(y * 20 + x) * 3])[0] < face / 2);
        }
        marks.push_back(mark);
    }
    for (int i = 0; i < 7; i++) {
        EXPECT_GE(std::count(marks[i].begin(), marks[i].end(), true), 20) << tiles[i];
        for (int j = i + 1; j < 7; j++) {
            int apart = 0;
            for (size_t p = 0; p < marks[i].size(); p++)
                apart += marks[i][p] != marks[j][p];
            EXPECT_GE(apart, 20) << tiles[i] << " and " << tiles[j];
        }
    }
}

}  // namespace

// Run-length coded BMP pixels, 8 or 4 bits a pixel, from the bottom row up.
#include "platform/layer/bmp_decode.h"

namespace {

// Where the next pixel goes: a place in rows of one byte a pixel, as SDL's loader
// laid them out, so that runs that overreach land where they always did.
struct Cursor {
    const layer::BmpInfo &info;
    const layer::Palette &palette;
    pixels::Image *image;
    int64_t pitch;
    int64_t row, column;

    bool put(uint8_t index)
    {
        const int64_t at = row * pitch + column++;
        if (at < 0 || at >= pitch * info.rows || at % pitch >= info.width)
            return true;
        if (index >= palette.colours)
            return false;
        pixels::row(*image, (int)(at / pitch))[at % pitch] = palette.pixel[index];
        return true;
    }
};

// count pixels of one value: the byte itself, or its two halves in turn.
bool run(Cursor &to, unsigned count, uint8_t value, bool rle8)
{
    for (unsigned i = 0; i < count; i++) {
        const uint8_t index = rle8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
        if (!to.put(index))
            return false;
    }
    return true;
}

// count pixels as they are, then a byte of padding where they end at an odd byte.
bool literal(layer::ByteReader &in, Cursor &to, unsigned count, bool rle8)
{
    const unsigned bytes = rle8 ? count : (count + 1) / 2;
    uint8_t value = 0;
    for (unsigned i = 0; i < count; i++) {
        if ((rle8 || i % 2 == 0) && !in.next(&value))
            return false;
        const uint8_t index = rle8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
        if (!to.put(index))
            return false;
    }
    return bytes % 2 == 0 || in.next(&value);
}

}  // namespace

namespace layer {

bool decode_rle(ByteReader &in, const BmpInfo &info, const Palette &palette, pixels::Image *image)
{
    const bool rle8 = info.compression == BI_RLE8;
    Cursor to{info, palette, image, (info.width + 3) & ~3, info.rows - 1, 0};
    for (;;) {
        uint8_t count, value;
        if (!in.next(&count) || !in.next(&value))
            return false;
        if (count != 0) {
            if (!run(to, count, value, rle8))
                return false;
            continue;
        }
        switch (value) {
        case 0:  // the row's end
            to.column = 0;
            to.row--;
            break;
        case 1:  // the bitmap's end
            return true;
        case 2: {  // a jump right and up
            uint8_t right, up;
            if (!in.next(&right) || !in.next(&up))
                return false;
            to.column += right;
            to.row -= up;
            break;
        }
        default:
            if (!literal(in, to, value, rle8))
                return false;
        }
    }
}

}  // namespace layer

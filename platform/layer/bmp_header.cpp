// The BMP header check: nothing of the size a header claims is allocated before it.
#include "platform/layer/bmp_header.h"

namespace {

using layer::BI_BITFIELDS;
using layer::BI_RGB;
using layer::BI_RLE4;
using layer::BI_RLE8;

// Reads the fixed fields at a file's start, tests them one after another and fills the caller's
// BmpInfo only once every test has passed, so a refused header leaves it untouched. Two layouts
// are read, a second header of 12 bytes and one of 40 to 124, and the checks after that are
// shared. The depth check pairs each compression with the bit depths it may have and refuses a
// compression outside the four named.
bool depth_fits(uint32_t bpp, uint32_t compression)
{
    switch (compression) {
    case BI_RGB:
        return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    case BI_RLE8:
        return bpp == 8;
    case BI_RLE4:
        return bpp == 4;
    case BI_BITFIELDS:
        return bpp == 16 || bpp == 32;
    default:
        return false;
    }
}

}  // namespace

namespace layer {

bool read_bmp_header(const unsigned char *head, size_t head_len, int64_t file_len, BmpInfo *info)
{
    if (head_len < 26 || file_len < 26 || head[0] != 'B' || head[1] != 'M')
        return false;
    // Kept in 64 bits, so the sums with the offset below cannot wrap as 32-bit ones could.
    const int64_t pixel_offset = le32(head + 10);
    const uint32_t info_size = le32(head + 14);
    int64_t width, height;
    uint32_t planes, bpp, compression = BI_RGB, colours = 0;
    if (info_size == 12) {
        width = le16(head + 18);
        height = le16(head + 20);
        planes = le16(head + 22);
        bpp = le16(head + 24);
    } else if (info_size >= 40 && info_size <= 124 && head_len >= 14 + 40) {
        width = (int32_t)le32(head + 18);
        height = (int32_t)le32(head + 22);
        planes = le16(head + 26);
        bpp = le16(head + 28);
        compression = le32(head + 30);
        colours = le32(head + 46);
    } else {
        return false;
    }
    // height is 64-bit already, so even the lowest 32-bit value negates without overflow and then
    // fails the side limit.
    const int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > MAX_BITMAP_SIDE || rows == 0 || rows > MAX_BITMAP_SIDE)
        return false;
    // A run-length file of a few bytes can claim any size; so can a plain one.
    if (width * rows > MAX_BITMAP_PIXELS)
        return false;
    if (planes != 1 || !depth_fits(bpp, compression))
        return false;
    if (bpp <= 8 && colours > (1u << bpp))
        return false;
    // decode_rle starts at the last row and works upwards without looking at top_down.
    if (height < 0 && (compression == BI_RLE8 || compression == BI_RLE4))
        return false;
    if (pixel_offset < 14 + (int64_t)info_size || pixel_offset >= file_len)
        return false;
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
    // bytes.
    const int64_t row_bytes = (width * bpp + 31) / 32 * 4;
    if (!rle && pixel_offset + row_bytes * rows > file_len)
        return false;
    *info = BmpInfo{(uint32_t)pixel_offset,
                    info_size,
                    (int)width,
                    (int)rows,
                    height < 0,
                    (int)bpp,
                    compression,
                    colours};
    return true;
}

bool bmp_header_ok(const unsigned char *head, size_t head_len, int64_t file_len)
{
    BmpInfo info;
    return read_bmp_header(head, head_len, file_len, &info);
}

}  // namespace layer

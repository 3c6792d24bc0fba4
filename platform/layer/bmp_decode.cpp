// BMP pixels into RGB565: the palette or the channel masks, then the rows.
#include "platform/layer/bmp_decode.h"

#include <vector>

namespace {

using layer::BmpInfo;
using layer::ByteReader;
using layer::Palette;

// One colour channel of a 16- or 32-bit pixel.
struct Channel {
    int shift, bits;
};

struct Format {
    Channel r, g, b;
};

Channel channel_of(uint32_t mask)
{
    Channel c{0, 0};
    while (((mask >> c.shift) & 1) == 0)
        c.shift++;
    while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1) != 0)
        c.bits++;
    return c;
}

// A channel widened to 8 bits as the full range, then cut to the display's bits.
unsigned widened(uint32_t pixel, Channel c)
{
    const unsigned top = (1u << c.bits) - 1;
    const unsigned v = (pixel >> c.shift) & top;
    return c.bits == 8 ? v : v * 255 / top;
}

uint16_t rgb565(unsigned r, unsigned g, unsigned b)
{
    return (uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

uint16_t pixel_of(uint32_t pixel, const Format &f)
{
    return rgb565(widened(pixel, f.r), widened(pixel, f.g), widened(pixel, f.b));
}

struct Masks {
    int bpp;
    uint32_t r, g, b, a;
};

// The masks of the pixel formats a 16- or 32-bit bitmap is saved in. Others are
// turned down: SDL's loader took a few more, which no game's bitmap comes in.
constexpr Masks known_masks[] = {
    {16, 0x7C00, 0x03E0, 0x001F, 0},
    {16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {16, 0xF800, 0x07E0, 0x001F, 0},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0},
    {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
};

bool known(const Masks &m)
{
    for (const Masks &k : known_masks)
        if (k.bpp == m.bpp && k.r == m.r && k.g == m.g && k.b == m.b && k.a == m.a)
            return true;
    return false;
}

// The channels of a 16-, 24- or 32-bit bitmap: the plain layout's, or the masks
// after the 40-byte header, which later headers hold in the same place.
bool read_format(const unsigned char *head, size_t head_len, const BmpInfo &info, Format *f)
{
    Masks m{info.bpp, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    if (info.compression == layer::BI_BITFIELDS) {
        const size_t end = info.info_size >= 56 ? 14 + 56 : 14 + 52;
        if (head_len < end)
            return false;
        m = Masks{info.bpp,
                  layer::le32(head + 54),
                  layer::le32(head + 58),
                  layer::le32(head + 62),
                  info.info_size >= 56 ? layer::le32(head + 66) : 0};
        if (!known(m))
            return false;
    } else if (info.bpp == 16) {
        m = Masks{16, 0x7C00, 0x03E0, 0x001F, 0};
    }
    *f = Format{channel_of(m.r), channel_of(m.g), channel_of(m.b)};
    return true;
}

// The entries after the headers, 3 bytes each after the oldest header and 4 after
// the others, all 256 where the header gives no count: an entry the file ends
// within keeps white for what is missing, as SDL's palettes began.
bool read_palette(ByteReader &in, const BmpInfo &info, Palette *palette)
{
    palette->colours = info.colours != 0 ? info.colours : 256;
    const int entry_bytes = info.info_size == 12 ? 3 : 4;
    if (!in.seek(14 + info.info_size))
        return false;
    bool more = true;
    for (unsigned i = 0; i < palette->colours; i++) {
        uint8_t bgr[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        for (int k = 0; k < entry_bytes && more; k++)
            more = in.next(&bgr[k]);
        palette->pixel[i] = rgb565(bgr[2], bgr[1], bgr[0]);
    }
    return true;
}

// Palette indices, a byte holding one or more of them.
bool read_indexed_row(ByteReader &in, const BmpInfo &info, const Palette &palette, uint16_t *out)
{
    const int row_bytes = (info.width * info.bpp + 31) / 32 * 4;
    const int per_byte = 8 / info.bpp;
    int used = 0;
    uint8_t byte = 0;
    for (int x = 0; x < info.width; x++) {
        if (x % per_byte == 0) {
            if (!in.next(&byte))
                return false;
            used++;
        }
        const int shift = 8 - info.bpp * (x % per_byte + 1);
        const unsigned index = (byte >> shift) & ((1u << info.bpp) - 1);
        if (index >= palette.colours)
            return false;
        out[x] = palette.pixel[index];
    }
    for (; used < row_bytes; used++)
        if (!in.next(&byte))
            return false;
    return true;
}

// 16, 24 or 32 bits a pixel, little-endian: the row's bytes at once, then each pixel.
bool read_direct_row(ByteReader &in, const BmpInfo &info, const Format &f, uint8_t *bytes,
                     uint16_t *out)
{
    const int row_bytes = (info.width * info.bpp + 31) / 32 * 4;
    const int bytes_a_pixel = info.bpp / 8;
    if (!in.read(bytes, (size_t)row_bytes))
        return false;
    for (int x = 0; x < info.width; x++) {
        const uint8_t *at = bytes + (ptrdiff_t)x * bytes_a_pixel;
        uint32_t pixel = 0;
        for (int k = 0; k < bytes_a_pixel; k++)
            pixel |= (uint32_t)at[k] << (8 * k);
        out[x] = pixel_of(pixel, f);
    }
    return true;
}

bool decode_rows(ByteReader &in, const BmpInfo &info, const Format &f, const Palette &palette,
                 pixels::Image *image)
{
    std::vector<uint8_t> bytes;
    if (info.bpp > 8)
        bytes.resize((size_t)(info.width * info.bpp + 31) / 32 * 4);
    for (int i = 0; i < info.rows; i++) {
        const int y = info.top_down ? i : info.rows - 1 - i;
        uint16_t *out = pixels::row(*image, y);
        const bool read = info.bpp <= 8 ? read_indexed_row(in, info, palette, out)
                                        : read_direct_row(in, info, f, bytes.data(), out);
        if (!read)
            return false;
    }
    return true;
}

// The headers the format has had, but for the one of another system's 2.x.
bool known_info_size(uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

}  // namespace

namespace layer {

pixels::Image *decode_bmp(std::FILE *file, NewImage new_image)
{
    unsigned char head[BMP_HEADER_BYTES];
    const size_t got = std::fread(head, 1, sizeof head, file);
    const long file_len = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    BmpInfo info;
    Format format{};
    if (file_len < 0 || !read_bmp_header(head, got, file_len, &info) ||
        !known_info_size(info.info_size) || !read_format(head, got, info, &format))
        return nullptr;
    ByteReader in(file);
    Palette palette{{}, 0};
    if (info.bpp <= 8 && !read_palette(in, info, &palette))
        return nullptr;
    pixels::Image *image = new_image(info.width, info.rows);
    if (image == nullptr)
        return nullptr;
    const bool rle = info.compression == BI_RLE8 || info.compression == BI_RLE4;
    if (rle)
        pixels::fill(image, nullptr, palette.pixel[0]);
    const bool ok =
        in.seek(info.pixel_offset) && (rle ? decode_rle(in, info, palette, image)
                                           : decode_rows(in, info, format, palette, image));
    if (!ok) {
        pixels::free_image(image);
        return nullptr;
    }
    return image;
}

}  // namespace layer

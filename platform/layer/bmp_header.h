// What a BMP file's header promises, checked before anything of the size it claims
// is allocated.
#ifndef BLOKFALL_PLATFORM_LAYER_BMP_HEADER_H
#define BLOKFALL_PLATFORM_LAYER_BMP_HEADER_H

#include <cstddef>
#include <cstdint>

namespace layer {

// The largest side of a bitmap the layer loads, or of an off-screen surface it makes.
constexpr int64_t MAX_BITMAP_SIDE = 8192;
// The most pixels in all: a loaded bitmap's RGB565 pixels stay within 8 MiB,
// whatever the file claims.
constexpr int64_t MAX_BITMAP_PIXELS = int64_t(1) << 22;
// Enough of a file for both headers.
constexpr size_t BMP_HEADER_BYTES = 14 + 124;

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// The header's fields the pixels are read by.
struct BmpInfo {
    uint32_t pixel_offset;  // from the file's start
    uint32_t info_size;     // the second header's own size
    int width, rows;
    bool top_down;
    int bpp;
    uint32_t compression;
    uint32_t colours;  // the palette's entries as the header gives them; 0: all
};

// True when the first head_len bytes of a file of file_len bytes start a BMP of
// a known kind, at most MAX_BITMAP_SIDE a side and MAX_BITMAP_PIXELS in all,
// whose pixels fit in the file; its fields then in *info.
bool read_bmp_header(const unsigned char *head, size_t head_len, int64_t file_len, BmpInfo *info);
bool bmp_header_ok(const unsigned char *head, size_t head_len, int64_t file_len);

// Little-endian fields.
inline uint32_t le16(const unsigned char *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}
inline uint32_t le32(const unsigned char *p)
{
    return le16(p) | le16(p + 2) << 16;
}

}  // namespace layer

#endif

// What a BMP file's header promises, checked before SDL's loader trusts it.
#ifndef BLOKFALL_PLATFORM_LAYER_BMP_HEADER_H
#define BLOKFALL_PLATFORM_LAYER_BMP_HEADER_H

#include <cstddef>
#include <cstdint>

namespace layer {

// The largest side of a bitmap the layer loads, or of an off-screen surface it makes.
constexpr int64_t MAX_BITMAP_SIDE = 8192;
// The most pixels in all: SDL's surface of the file (up to 4 bytes a pixel)
// and its RGB565 copy stay within 24 MiB together, whatever the file claims.
constexpr int64_t MAX_BITMAP_PIXELS = int64_t(1) << 22;
// Enough of a file for both headers.
constexpr size_t BMP_HEADER_BYTES = 14 + 124;

// True when the first head_len bytes of a file of file_len bytes start a BMP of
// a known kind, at most MAX_BITMAP_SIDE a side and MAX_BITMAP_PIXELS in all,
// whose pixels fit in the file.
bool bmp_header_ok(const unsigned char *head, size_t head_len, int64_t file_len);

}  // namespace layer

#endif

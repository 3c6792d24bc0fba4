// BMP files into RGB565 pixels, by our own reading of the format: the kinds the
// art program writes and those an editor saves a bitmap in.
#ifndef BLOKFALL_PLATFORM_LAYER_BMP_DECODE_H
#define BLOKFALL_PLATFORM_LAYER_BMP_DECODE_H

#include "platform/layer/bmp_header.h"
#include "platform/pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace layer {

using NewImage = pixels::Image *(*)(int w, int h);

// The bitmap in the file, from its start: pixels from new_image, of the size the
// header gives, once the header has been checked (bmp_header_ok) and nothing
// before; null for a damaged file or a kind not read. Read: 1, 4 and 8 bits a pixel
// through a palette, 8 and 4 bits run-length coded, 16 and 32 bits in the plain
// layout or in masks of the common pixel formats, 24 bits; rows from the bottom up
// or the top down. Channels are cut to 5, 6 and 5 bits, as a 16-bit display takes
// them.
pixels::Image *decode_bmp(std::FILE *file, NewImage new_image = pixels::new_image);

// ---- the decoder's parts (bmp_decode.cpp, bmp_rle.cpp) ---------------------------

// A file's bytes from a place in it, a block at a time.
class ByteReader {
public:
    explicit ByteReader(std::FILE *file) : file_(file)
    {}
    bool seek(uint32_t offset)
    {
        at_ = got_ = 0;
        return std::fseek(file_, (long)offset, SEEK_SET) == 0;
    }
    bool next(uint8_t *byte)
    {
        if (at_ == got_ && !refill())
            return false;
        *byte = buffer_[at_++];
        return true;
    }
    // n bytes at once: a row of pixels is copied, not read a byte at a time.
    bool read(uint8_t *out, size_t n)
    {
        while (n > 0) {
            if (at_ == got_ && !refill())
                return false;
            const size_t part = std::min(n, got_ - at_);
            std::memcpy(out, buffer_ + at_, part);
            at_ += part;
            out += part;
            n -= part;
        }
        return true;
    }

private:
    bool refill()
    {
        got_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        at_ = 0;
        return got_ > 0;
    }
    std::FILE *file_;
    uint8_t buffer_[4096];
    size_t at_ = 0, got_ = 0;
};

// Palette entries as RGB565; an index at or past `colours` is a damaged file.
struct Palette {
    uint16_t pixel[256];
    unsigned colours;
};

// Run-length pixels onto an image already filled with palette entry 0. The pixels
// go on in rows of one byte a pixel padded to 4 bytes: a run past a row's end goes
// on into the padding, then into the row below (the one before it in the file);
// what lands outside the image is dropped.
bool decode_rle(ByteReader &in, const BmpInfo &info, const Palette &palette, pixels::Image *image);

}  // namespace layer

#endif

// RGB565 pixels in rows and rectangles of them: what the Windows part and every backend
// share, below both. Plain data; nothing here allocates.
#ifndef BLOKFALL_PLATFORM_PIXELS_H
#define BLOKFALL_PLATFORM_PIXELS_H

#include <cstdint>

namespace pixels {

// A rectangle of pixels: its left, top, width and height.
struct Rect {
    int x, y, w, h;
};

// An image: w by h pixels, `pitch` bytes from one row to the next. The layer's are all
// RGB565; a screen's may take 4 bytes a pixel.
struct Image {
    int w, h;
    int pitch;
    void *pixels;
    int bytes = 2;  // a pixel
};

// RGB565 pixels of that size, black, from the heap; null when there is no memory.
Image *new_image(int w, int h);
void free_image(Image *image);
// Part of an RGB565 image (null: all of it) filled with one pixel value.
void fill(Image *image, const Rect *part, uint16_t value);
// The smallest rectangle holding both (an empty one counts for nothing).
Rect unite(const Rect &a, const Rect &b);

inline uint16_t *row(const Image &image, int y)
{
    return reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(image.pixels) +
                                        (intptr_t)y * image.pitch);
}

// The part both rectangles share; false (and an empty rectangle) when none.
inline bool intersect(const Rect *a, const Rect *b, Rect *out)
{
    if (a->w <= 0 || a->h <= 0 || b->w <= 0 || b->h <= 0) {
        *out = Rect{0, 0, 0, 0};
        return false;
    }
    const int left = a->x > b->x ? a->x : b->x;
    const int top = a->y > b->y ? a->y : b->y;
    const int right = a->x + a->w < b->x + b->w ? a->x + a->w : b->x + b->w;
    const int bottom = a->y + a->h < b->y + b->h ? a->y + a->h : b->y + b->h;
    *out = Rect{left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
    return out->w > 0 && out->h > 0;
}

}  // namespace pixels

#endif

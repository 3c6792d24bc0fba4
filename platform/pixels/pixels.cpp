// The few pixel helpers that are more than a line.
#include "platform/pixels.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace pixels {

Image *new_image(int w, int h)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    // Rows of whole 4-byte words, as SDL's surfaces had them.
    const int pitch = (w * 2 + 3) & ~3;
    // Written black now rather than zeroed lazily: a surface's memory is all there
    // from its making, and no frame step pays for its first touch.
    void *memory = std::malloc((size_t)pitch * (size_t)h);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, (size_t)pitch * (size_t)h);
    Image *image = new (std::nothrow) Image{w, h, pitch, memory};
    if (image == nullptr)
        std::free(memory);
    return image;
}

void free_image(Image *image)
{
    if (image == nullptr)
        return;
    std::free(image->pixels);
    delete image;
}

void fill(Image *image, const Rect *part, uint16_t value)
{
    const Rect all{0, 0, image->w, image->h};
    Rect r;
    if (!intersect(part != nullptr ? part : &all, &all, &r))
        return;
    for (int y = r.y; y < r.y + r.h; y++) {
        uint16_t *p = row(*image, y) + r.x;
        for (int x = 0; x < r.w; x++)
            p[x] = value;
    }
}

Rect unite(const Rect &a, const Rect &b)
{
    if (a.w <= 0 || a.h <= 0)
        return b;
    if (b.w <= 0 || b.h <= 0)
        return a;
    const int left = a.x < b.x ? a.x : b.x;
    const int top = a.y < b.y ? a.y : b.y;
    const int right = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
    const int bottom = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace pixels

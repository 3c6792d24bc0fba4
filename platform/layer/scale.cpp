// Scaling RGB565 pixels: nearest at each pixel's centre when enlarging, the area's
// average when shrinking; and the rectangles in which two pages differ.
#include "platform/layer/scale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace layer {

namespace {

// Fixed, so that a present or a Blt allocates nothing.
constexpr int MAX_SIDE = 16384;
constexpr int MAX_TAPS = 3 * MAX_SIDE;

// Which source pixels (and how much of each) make the destination pixels of one row
// or column of the part drawn.
struct Axis {
    bool nearest;
    int64_t total;  // the sum of one pixel's weights
    int first[MAX_SIDE + 1];
    int src[MAX_TAPS];
    int weight[MAX_TAPS];
};
// From the heap before main, zeroed, rather than in the program's image: 900 KB
// that only a scaled present touches. Nothing is drawn where there was no memory.
struct Axes {
    Axis across, down;
};
Axes *const axes = static_cast<Axes *>(std::calloc(1, sizeof(Axes)));

// Part pixels [p0, p1) of destination [d0, d0 + dn), showing source [s0, s0 + sn).
bool make_axis(Axis *a, int d0, int dn, int s0, int sn, int p0, int p1)
{
    if (p1 - p0 > MAX_SIDE || dn <= 0 || sn <= 0)
        return false;
    a->nearest = dn >= sn;
    a->total = a->nearest ? 1 : sn;
    int n = 0;
    for (int p = p0; p < p1; p++) {
        a->first[p - p0] = n;
        const int64_t k = p - d0;
        if (a->nearest) {
            a->src[n] = s0 + (int)(((2 * k + 1) * sn) / (2 * (int64_t)dn));
            a->weight[n++] = 1;
            continue;
        }
        // In units of 1/dn of a source pixel: this pixel covers [lo, hi).
        const int64_t lo = k * sn, hi = (k + 1) * sn;
        for (int64_t j = lo / dn; j * dn < hi; j++) {
            if (n >= MAX_TAPS)
                return false;
            a->src[n] = s0 + (int)j;
            a->weight[n++] = (int)(std::min((j + 1) * dn, hi) - std::max(j * dn, lo));
        }
    }
    a->first[p1 - p0] = n;
    return true;
}

int expand5(int v)
{
    return (v << 3) | (v >> 2);
}
int expand6(int v)
{
    return (v << 2) | (v >> 4);
}

const uint16_t *src_row(const pixels::Image *s, int y)
{
    return (const uint16_t *)((const uint8_t *)s->pixels + (ptrdiff_t)y * s->pitch);
}

// Where the drawing goes: pixel (x, y) of the destination is at pixels + (y - y0) pitch
// + (x - x0) pixels, so a band of a window's rows is drawn as the window would be.
struct Dest {
    uint8_t *pixels;
    int pitch;
    int x0, y0;
};

template <typename Out>
Out *dst_at(const Dest &d, int x, int y)
{
    return (Out *)(d.pixels + (ptrdiff_t)(y - d.y0) * d.pitch) + (x - d.x0);
}

template <typename Out>
Out near_pixel(uint16_t v, const PixelTable *t)
{
    return t != nullptr ? (Out)t->value[v] : (Out)v;
}

// Rows that show the same source row are copies of the first.
template <typename Out>
void nearest_part(const Dest &dst, pixels::Rect part, const pixels::Image *src, const PixelTable *t)
{
    int last_sy = -1;
    const Out *last = nullptr;
    for (int i = 0; i < part.h; i++) {
        const int sy = axes->down.src[i];
        Out *to = dst_at<Out>(dst, part.x, part.y + i);
        if (sy == last_sy) {
            memcpy(to, last, (size_t)part.w * sizeof(Out));
            continue;
        }
        const uint16_t *from = src_row(src, sy);
        for (int x = 0; x < part.w; x++)
            to[x] = near_pixel<Out>(from[axes->across.src[x]], t);
        last_sy = sy;
        last = to;
    }
}

template <typename Out>
Out mixed_pixel(uint64_t r, uint64_t g, uint64_t b, uint64_t total, const PixelTable *t,
                const SDL_PixelFormat *f)
{
    const auto r8 = (Uint8)((r + total / 2) / total), g8 = (Uint8)((g + total / 2) / total),
               b8 = (Uint8)((b + total / 2) / total);
    if (t == nullptr)
        return (Out)((((r8 * 31 + 127) / 255) << 11) | (((g8 * 63 + 127) / 255) << 5) |
                     ((b8 * 31 + 127) / 255));
    return (Out)SDL_MapRGB(f, r8, g8, b8);
}

// Each destination pixel the weighted sum of the source pixels under it.
template <typename Out>
void area_part(const Dest &dst, pixels::Rect part, const pixels::Image *src, const PixelTable *t)
{
    SDL_PixelFormat *f = t != nullptr ? SDL_AllocFormat(t->format) : nullptr;
    if (t != nullptr && f == nullptr)
        return;
    const uint64_t total = (uint64_t)(axes->across.total * axes->down.total);
    for (int i = 0; i < part.h; i++) {
        Out *to = dst_at<Out>(dst, part.x, part.y + i);
        for (int x = 0; x < part.w; x++) {
            uint64_t r = 0, g = 0, b = 0;
            for (int ty = axes->down.first[i]; ty < axes->down.first[i + 1]; ty++) {
                const uint16_t *from = src_row(src, axes->down.src[ty]);
                for (int tx = axes->across.first[x]; tx < axes->across.first[x + 1]; tx++) {
                    const uint16_t v = from[axes->across.src[tx]];
                    const uint64_t wt =
                        (uint64_t)axes->down.weight[ty] * (uint64_t)axes->across.weight[tx];
                    r += wt * (uint64_t)expand5(v >> 11);
                    g += wt * (uint64_t)expand6((v >> 5) & 63);
                    b += wt * (uint64_t)expand5(v & 31);
                }
            }
            to[x] = mixed_pixel<Out>(r, g, b, total, t, f);
        }
    }
    if (f != nullptr)
        SDL_FreeFormat(f);
}

template <typename Out>
void scale_part(const Dest &dst, pixels::Rect part, const pixels::Image *src, const PixelTable *t)
{
    if (axes->across.nearest && axes->down.nearest)
        nearest_part<Out>(dst, part, src, t);
    else
        area_part<Out>(dst, part, src, t);
}

// The destination span [first, last) of one axis that shows source [a, b).
void span_of(int dn, int sn, int a, int b, int *first, int *last)
{
    if (dn >= sn) {
        // The first k whose centre's sample, floor((2k + 1) sn / 2dn), reaches the bound.
        auto first_at = [&](int64_t bound) {
            const int64_t num = 2 * bound * dn - sn;
            return num <= 0 ? 0 : (int)((num + 2 * (int64_t)sn - 1) / (2 * (int64_t)sn));
        };
        *first = first_at(a);
        *last = first_at(b);
    } else {
        *first = (int)((int64_t)a * dn / sn);
        *last = (int)(((int64_t)b * dn + sn - 1) / sn);
    }
}

}  // namespace

bool make_pixel_table(PixelTable *t, uint32_t format)
{
    const int bytes = SDL_BYTESPERPIXEL(format);
    if (!SDL_ISPIXELFORMAT_PACKED(format) || (bytes != 2 && bytes != 4))
        return false;
    SDL_PixelFormat *f = SDL_AllocFormat(format);
    if (f == nullptr)
        return false;
    for (uint32_t v = 0; v < 65536; v++)
        t->value[v] = SDL_MapRGB(f,
                                 (Uint8)expand5((int)(v >> 11)),
                                 (Uint8)expand6((int)((v >> 5) & 63)),
                                 (Uint8)expand5((int)(v & 31)));
    SDL_FreeFormat(f);
    t->format = format;
    return true;
}

pixels::Rect shown_at(pixels::Rect d, pixels::Rect s, pixels::Rect changed)
{
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span_of(d.w, s.w, changed.x - s.x, changed.x + changed.w - s.x, &x0, &x1);
    span_of(d.h, s.h, changed.y - s.y, changed.y + changed.h - s.y, &y0, &y1);
    return pixels::Rect{d.x + x0, d.y + y0, x1 - x0, y1 - y0};
}

namespace {

// Part p (already within d and the destination) of d, from src's s.
void scale_clipped(const Dest &to, int bytes, pixels::Rect d, pixels::Rect p,
                   const pixels::Image *src, pixels::Rect s, const PixelTable *table)
{
    if (axes == nullptr || !make_axis(&axes->across, d.x, d.w, s.x, s.w, p.x, p.x + p.w) ||
        !make_axis(&axes->down, d.y, d.h, s.y, s.h, p.y, p.y + p.h))
        return;
    if (bytes == 4)
        scale_part<uint32_t>(to, p, src, table);
    else if (bytes == 2)
        scale_part<uint16_t>(to, p, src, table);
}

}  // namespace

void scale_rect(const pixels::Image *dst, pixels::Rect d, pixels::Rect part,
                const pixels::Image *src, pixels::Rect s, const PixelTable *table)
{
    const pixels::Rect all{0, 0, dst->w, dst->h};
    pixels::Rect p;
    if (!pixels::intersect(&part, &d, &p) || !pixels::intersect(&p, &all, &p))
        return;
    const Dest to{(uint8_t *)dst->pixels, dst->pitch, 0, 0};
    scale_clipped(to, dst->bytes, d, p, src, s, table);
}

int band_pitch(int w, int bytes)
{
    return (w * bytes + 3) & ~3;
}

int band_rows(int w, int bytes, size_t buffer_bytes)
{
    const size_t pitch = (size_t)band_pitch(w, bytes);
    return pitch == 0 ? 0 : (int)std::min(buffer_bytes / pitch, (size_t)MAX_SIDE);
}

void scale_band(void *pixels, int bytes, pixels::Rect d, pixels::Rect band,
                const pixels::Image *src, pixels::Rect s, const PixelTable *table)
{
    pixels::Rect p;
    if (!pixels::intersect(&band, &d, &p) || p.x != band.x || p.y != band.y)
        return;
    const Dest to{(uint8_t *)pixels, band_pitch(band.w, bytes), band.x, band.y};
    scale_clipped(to, bytes, d, p, src, s, table);
}

void scale_in_bands(const BandSink &to, pixels::Rect d, pixels::Rect part, const pixels::Image *src,
                    pixels::Rect s, const PixelTable *table)
{
    pixels::Rect p;
    if (!pixels::intersect(&part, &d, &p))
        return;
    const int rows = band_rows(p.w, to.bytes, to.band_bytes);
    if (rows < 1)
        return;
    for (int y = p.y; y < p.y + p.h; y += rows) {
        const pixels::Rect band{p.x, y, p.w, std::min(rows, p.y + p.h - y)};
        uint8_t *pixels = to.buffer(to.context);
        scale_band(pixels, to.bytes, d, band, src, s, table);
        to.put(to.context, pixels, band);
    }
}

int changed_rects(const pixels::Image *now, uint16_t *kept, pixels::Rect *out, int most)
{
    const int w = now->w;
    int n = 0;
    bool open = false;  // the band of the row before goes on
    for (int y = 0; y < now->h; y++) {
        const uint16_t *row = src_row(now, y);
        uint16_t *k = kept + (ptrdiff_t)y * w;
        if (memcmp(row, k, (size_t)w * 2) == 0) {
            open = false;
            continue;
        }
        int l = 0, r = w - 1;
        while (row[l] == k[l])
            l++;
        while (row[r] == k[r])
            r--;
        memcpy(k + l, row + l, (size_t)(r - l + 1) * 2);
        const pixels::Rect line{l, y, r - l + 1, 1};
        if (open || n == most) {
            out[n - 1] = unite(out[n - 1], line);
        } else {
            out[n++] = line;
        }
        open = true;
    }
    return n;
}

}  // namespace layer

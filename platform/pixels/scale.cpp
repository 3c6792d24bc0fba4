// Scaling RGB565 pixels: nearest at each pixel's centre when enlarging, the area's
// average when shrinking.
#include "platform/pixels/scale.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace pixels {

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
// that only a scaled picture touches. Nothing is drawn where there was no memory.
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

const uint16_t *src_row(const Image *s, int y)
{
    return (const uint16_t *)((const uint8_t *)s->pixels + (ptrdiff_t)y * s->pitch);
}

template <typename Out>
Out *dst_at(const Target &d, int x, int y)
{
    return (Out *)((uint8_t *)d.pixels + (ptrdiff_t)(y - d.y0) * d.pitch) + (x - d.x0);
}

template <typename Out>
Out near_pixel(uint16_t v, const ScreenFormat *f)
{
    return f != nullptr ? (Out)f->value[v] : (Out)v;
}

// Rows that show the same source row are copies of the first.
template <typename Out>
void nearest_part(const Target &dst, Rect part, const Image *src, const ScreenFormat *f)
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
            to[x] = near_pixel<Out>(from[axes->across.src[x]], f);
        last_sy = sy;
        last = to;
    }
}

template <typename Out>
Out mixed_pixel(uint64_t r, uint64_t g, uint64_t b, uint64_t total, const ScreenFormat *f)
{
    const auto r8 = (uint32_t)((r + total / 2) / total), g8 = (uint32_t)((g + total / 2) / total),
               b8 = (uint32_t)((b + total / 2) / total);
    if (f == nullptr || f->mix_in_565) {
        const auto v = (uint16_t)((((r8 * 31 + 127) / 255) << 11) | (((g8 * 63 + 127) / 255) << 5) |
                                  ((b8 * 31 + 127) / 255));
        return near_pixel<Out>(v, f);
    }
    return (Out)((r8 >> f->r_loss) << f->r_shift | (g8 >> f->g_loss) << f->g_shift |
                 (b8 >> f->b_loss) << f->b_shift | f->alpha);
}

// Each destination pixel the weighted sum of the source pixels under it.
template <typename Out>
void area_part(const Target &dst, Rect part, const Image *src, const ScreenFormat *f)
{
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
            to[x] = mixed_pixel<Out>(r, g, b, total, f);
        }
    }
}

template <typename Out>
void scale_part(const Target &dst, Rect part, const Image *src, const ScreenFormat *f)
{
    if (axes->across.nearest && axes->down.nearest)
        nearest_part<Out>(dst, part, src, f);
    else
        area_part<Out>(dst, part, src, f);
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

Rect letterbox(int w, int h)
{
    if ((int64_t)w * 3 > (int64_t)h * 4) {
        const int pw = (int)((int64_t)h * 4 / 3);
        return Rect{(w - pw) / 2, 0, pw, h};
    }
    const int ph = (int)((int64_t)w * 3 / 4);
    return Rect{0, (h - ph) / 2, w, ph};
}

Rect shown_at(Rect d, Rect s, Rect changed)
{
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span_of(d.w, s.w, changed.x - s.x, changed.x + changed.w - s.x, &x0, &x1);
    span_of(d.h, s.h, changed.y - s.y, changed.y + changed.h - s.y, &y0, &y1);
    return Rect{d.x + x0, d.y + y0, x1 - x0, y1 - y0};
}

void scale(const Target &to, Rect d, Rect part, const Image *src, Rect s, const ScreenFormat *f)
{
    Rect p;
    if (!intersect(&part, &d, &p) || axes == nullptr ||
        !make_axis(&axes->across, d.x, d.w, s.x, s.w, p.x, p.x + p.w) ||
        !make_axis(&axes->down, d.y, d.h, s.y, s.h, p.y, p.y + p.h))
        return;
    if (to.bytes == 4)
        scale_part<uint32_t>(to, p, src, f);
    else if (to.bytes == 2)
        scale_part<uint16_t>(to, p, src, f);
}

void scale_rect(const Image *dst, Rect d, Rect part, const Image *src, Rect s,
                const ScreenFormat *format)
{
    const Rect all{0, 0, dst->w, dst->h};
    Rect p;
    if (!intersect(&part, &all, &p))
        return;
    scale(Target{dst->pixels, dst->pitch, dst->bytes, 0, 0}, d, p, src, s, format);
}

int band_pitch(int w, int bytes)
{
    return (w * bytes + 3) & ~3;
}

}  // namespace pixels

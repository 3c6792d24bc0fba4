// Plain RGBA drawing for the art program.
#include "assets/art.h"

#include <algorithm>

// Fills and single points all end in put_pixel, which drops points outside the canvas and clamps
// each channel to 0..255, so shapes may run over the edges and colours may overshoot.
static uint8_t clamp_channel(int v)
{
    return (uint8_t)std::clamp(v, 0, 255);
}

canvas make_canvas(int width, int height, rgb fill)
{
    canvas c;
    c.width = width;
    c.height = height;
    c.rgba.assign((size_t)width * (size_t)height * 4, 0);
    fill_rect(c, 0, 0, width, height, fill);
    return c;
}

void put_pixel(canvas &c, int x, int y, rgb colour, int alpha)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height)
        return;
    uint8_t *p = &c.rgba[((size_t)y * (size_t)c.width + (size_t)x) * 4];
    p[0] = clamp_channel(colour.r);
    p[1] = clamp_channel(colour.g);
    p[2] = clamp_channel(colour.b);
    p[3] = clamp_channel(alpha);
}

void fill_rect(canvas &c, int x0, int y0, int x1, int y1, rgb colour)
{
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            put_pixel(c, x, y, colour);
}

rgb pixel_at(const canvas &c, int x, int y)
{
    // Unlike put_pixel this checks no bounds: x and y must lie inside the canvas.
    const uint8_t *p = &c.rgba[((size_t)y * (size_t)c.width + (size_t)x) * 4];
    return {p[0], p[1], p[2]};
}

rgb mix(rgb a, rgb b, double t)
{
    // Adding 0.5 before the cast rounds a non-negative result to the nearest: 30 towards 10 at t =
    // 0.32 is 23.6, then 24.1, giving 24.
    return {(int)(a.r + (b.r - a.r) * t + 0.5),
            (int)(a.g + (b.g - a.g) * t + 0.5),
            (int)(a.b + (b.b - a.b) * t + 0.5)};
}

rgb scale(rgb a, double factor)
{
    return {(int)(a.r * factor + 0.5), (int)(a.g * factor + 0.5), (int)(a.b * factor + 0.5)};
}

// Bitmaps from BMP files, memory device contexts and the copy into a surface.
#include "platform/layer/gdi.h"

#include "platform/file_sync.h"
#include "platform/layer/bmp_decode.h"
#include "platform/layer/layer.h"
#include "platform/state_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Hands out bitmaps and device contexts from fixed tables, where a handle is the address of its
// slot. LoadImageA fills a bitmap slot from a file, SelectObject ties it to a memory context, and
// BitBlt copies from that context into one opened on a surface. A bitmap's selected_in and its
// context's bitmap point at each other, and SelectObject and DeleteDC change both sides together,
// so that DeleteObject can refuse a bitmap still in use.
constexpr int MAX_DCS = 16;
constexpr int MAX_BITMAPS = 32;

// default_bitmap: what a fresh memory context holds, as SelectObject hands it back.
#define GDI_STATE(X)                             \
    X(layer::Dc, dcs, [MAX_DCS], {})             \
    X(layer::Bitmap, bitmaps, [MAX_BITMAPS], {}) \
    X(layer::Bitmap, default_bitmap, , (layer::Bitmap{true, nullptr, nullptr}))
GDI_STATE(STATE_DEFINE)

layer::Bitmap *bitmap_of(HGDIOBJ h)
{
    for (layer::Bitmap &b : bitmaps)
        if (b.used && h == &b)
            return &b;
    return nullptr;
}

// A null surface makes a memory context. With all MAX_DCS slots taken the result is null.
HDC new_dc(layer::Surface *s)
{
    for (layer::Dc &d : dcs)
        if (!d.used) {
            d = layer::Dc{true, s, nullptr, 0x000000, 0xFFFFFF};
            return (HDC)&d;
        }
    return nullptr;
}

// The file through one handle, header checked, then our own reader into RGB565.
// A FIFO or device named like a bitmap is refused before it is opened.
pixels::Image *load_bmp(const char *file_name)
{
    std::FILE *file = open_regular_file(file_name);
    if (file == nullptr)
        return nullptr;
    pixels::Image *pixels = layer::decode_bmp(file);
    std::fclose(file);
    return pixels;
}

HANDLE load_image(const char *name, UINT type, int cx, int cy, UINT fuLoad)
{
    if (type != IMAGE_BITMAP || !(fuLoad & LR_LOADFROMFILE) || cx != 0 || cy != 0)
        return nullptr;
    // The slot is found before the file is read, so a full table costs no decoding. It is marked
    // used only once there are pixels, so a failed load leaves it free.
    layer::Bitmap *slot = nullptr;
    for (layer::Bitmap &b : bitmaps)
        if (!b.used) {
            slot = &b;
            break;
        }
    if (slot == nullptr)
        return nullptr;
    pixels::Image *pixels = load_bmp(name);
    if (pixels == nullptr)
        return nullptr;
    *slot = layer::Bitmap{true, pixels, nullptr};
    return (HANDLE)slot;
}

}  // namespace

namespace layer {

STATE_OF_FILE(gdi, GDI_STATE)

Dc *dc_of(HDC hdc)
{
    for (Dc &d : dcs)
        if (d.used && hdc == (HDC)&d)
            return &d;
    return nullptr;
}

// Null for a memory context with no bitmap selected.
pixels::Image *dc_pixels(const Dc *dc)
{
    if (dc->surface != nullptr)
        return dc->surface->pixels();
    return dc->bitmap != nullptr ? dc->bitmap->pixels : nullptr;
}

HDC open_surface_dc(Surface *s)
{
    return new_dc(s);
}

void close_surface_dc(HDC hdc)
{
    Dc *d = dc_of(hdc);
    if (d != nullptr)
        *d = Dc{};
}

void gdi_free()
{
    for (const Bitmap &b : bitmaps)
        if (b.used)
            pixels::free_image(b.pixels);
}

int live_gdi_objects()
{
    int n = 0;
    // Contexts opened on a surface are left out; only memory contexts count.
    for (const Dc &d : dcs)
        n += d.used && d.surface == nullptr;
    for (const Bitmap &b : bitmaps)
        n += b.used;
    return n;
}

}  // namespace layer

HANDLE layer::win32::LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    HANDLE h = name != nullptr ? load_image(name, type, cx, cy, fuLoad) : nullptr;
    return h;
}

int layer::win32::GetObjectA(HANDLE h, int c, LPVOID pv)
{
    layer::Bitmap *b = bitmap_of(h);
    const bool fails = b == nullptr;
    if (fails)
        return 0;
    // A null buffer asks for the size needed.
    if (pv == nullptr)
        return (int)sizeof(BITMAP);
    // Pixels are 16 bits, so a row 100 wide is given as 200 bytes. The bits pointer stays null.
    const BITMAP bm = {0, b->pixels->w, b->pixels->h, b->pixels->w * 2, 1, 16, nullptr};
    // A smaller buffer gets only the first c bytes, and the result says how many.
    const int n = std::min(c, (int)sizeof bm);
    if (n <= 0)
        return 0;
    memcpy(pv, &bm, (size_t)n);
    return n;
}

HDC layer::win32::CreateCompatibleDC(HDC)
{
    HDC dc = new_dc(nullptr);
    return dc;
}

HGDIOBJ layer::win32::SelectObject(HDC hdc, HGDIOBJ h)
{
    layer::Dc *d = layer::dc_of(hdc);
    layer::Bitmap *b = h == &default_bitmap ? &default_bitmap : bitmap_of(h);
    // A bitmap may be in one context at a time, but selecting it again into the same one is
    // allowed. default_bitmap is exempt, as its selected_in is never set.
    const bool fails = d == nullptr || d->surface != nullptr || b == nullptr ||
                       (b->selected_in != nullptr && b->selected_in != hdc && b != &default_bitmap);
    if (fails)
        return nullptr;
    layer::Bitmap *before = d->bitmap != nullptr ? d->bitmap : &default_bitmap;
    // The old bitmap is let go before the new one is marked; the other way round, reselecting the
    // same bitmap would leave it unmarked.
    if (before != &default_bitmap)
        before->selected_in = nullptr;
    d->bitmap = b == &default_bitmap ? nullptr : b;
    if (d->bitmap != nullptr)
        d->bitmap->selected_in = hdc;
    return (HGDIOBJ)before;
}

BOOL layer::win32::BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1,
                          DWORD rop)
{
    layer::Dc *to = layer::dc_of(hdc);
    layer::Dc *from = layer::dc_of(hdcSrc);
    // Only a memory context can be the source: SelectObject refuses surface contexts, so their
    // bitmap stays null and the copy is refused below.
    const layer::Bitmap *b = from != nullptr ? from->bitmap : nullptr;
    if (rop != SRCCOPY || to == nullptr || to->surface == nullptr || b == nullptr || cx < 0 ||
        cy < 0)
        return 0;
    const RECT r{x1, y1, x1 + cx, y1 + cy};
    layer::clipped_copy(to->surface->pixels(), x, y, b->pixels, r);
    return 1;
}

BOOL layer::win32::DeleteDC(HDC hdc)
{
    layer::Dc *d = layer::dc_of(hdc);
    // A context opened on a surface is not deleted here; close_surface_dc frees its slot.
    const bool fails = d == nullptr || d->surface != nullptr;
    if (fails)
        return 0;
    // Lets the bitmap go, so that DeleteObject accepts it afterwards.
    if (d->bitmap != nullptr)
        d->bitmap->selected_in = nullptr;
    *d = layer::Dc{};
    return 1;
}

BOOL layer::win32::DeleteObject(HGDIOBJ ho)
{
    layer::Bitmap *b = bitmap_of(ho);
    // Deleting the stock brush succeeds and frees nothing.
    const bool stock = ho != nullptr && ho == GetStockObject(BLACK_BRUSH);
    // A bitmap still selected into a context cannot go.
    const bool fails = !stock && (b == nullptr || b->selected_in != nullptr);
    if (fails)
        return 0;
    if (b != nullptr) {
        pixels::free_image(b->pixels);
        *b = layer::Bitmap{};
    }
    return 1;
}

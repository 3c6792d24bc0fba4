// What the window shows. The game copies the same page to the same place at every
// step, most often with few pixels or none changed: the page is compared with the one
// last shown and the backend draws only what differs. The window's primary holds no
// pixels of its own while only the page is stretched onto it: at 4K they would be
// 16 MB that nobody reads.
#include "platform/layer/picture.h"

#include "platform/backend.h"
#include "platform/layer/ddraw.h"
#include "platform/layer/surface.h"
#include "platform/scale.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int PAGE_W = 640, PAGE_H = 480;
constexpr int MOST_RECTS = 16;
constexpr pixels::Rect WHOLE_PAGE{0, 0, PAGE_W, PAGE_H};

// What the window shows: nothing yet (or black), the flipped page, a page stretched by
// the window's Blt, or the window primary's own pixels (black while it has none).
enum class Showing { nothing, flipped, page_on_window, client };
Showing showing = Showing::nothing;
bool whole_next = true;
pixels::Rect source{}, destination{};  // the page on the window
pixels::Rect erased{};                 // black since, over the page on the window

// The page last shown. From the heap before main, zeroed, rather than in the
// program's image.
uint16_t *const kept = static_cast<uint16_t *>(std::calloc(PAGE_W * PAGE_H, sizeof(uint16_t)));
bool kept_valid = false;
const pixels::Image kept_image{PAGE_W, PAGE_H, PAGE_W * 2, kept};

// The page compared with the one last shown, which it becomes: the n rectangles that
// changed, or -1 for all of it.
int compare_with_kept(const pixels::Image *page, pixels::Rect *changed, bool whole)
{
    if (kept == nullptr)
        return -1;
    if (!kept_valid) {
        for (int y = 0; y < PAGE_H; y++)
            memcpy(kept + y * PAGE_W,
                   (const uint8_t *)page->pixels + (ptrdiff_t)y * page->pitch,
                   PAGE_W * 2);
        kept_valid = true;
        return -1;
    }
    const int n = layer::changed_rects(page, kept, changed, MOST_RECTS);
    return whole ? -1 : n;
}

bool same(const pixels::Rect &a, const pixels::Rect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

void drop_client_pixels(pixels::Image *client)
{
    std::free(client->pixels);
    client->pixels = nullptr;
}

}  // namespace

namespace layer {

void show_flipped(const pixels::Image *page)
{
    pixels::Rect changed[MOST_RECTS];
    const int n = compare_with_kept(page, changed, whole_next || showing != Showing::flipped);
    showing = Showing::flipped;
    whole_next = false;
    backend::present(*page, WHOLE_PAGE, nullptr, changed, n);
}

void show_on_window(pixels::Image *client, const pixels::Image *page, pixels::Rect s,
                    pixels::Rect d)
{
    drop_client_pixels(client);
    const bool moved = showing != Showing::page_on_window || !same(s, source) ||
                       !same(d, destination) || erased.w > 0;
    pixels::Rect changed[MOST_RECTS];
    const int n = compare_with_kept(page, changed, whole_next || moved);
    showing = Showing::page_on_window;
    whole_next = false;
    source = s;
    destination = d;
    erased = pixels::Rect{0, 0, 0, 0};
    backend::present(*page, s, &d, changed, n);
}

void show_client(const pixels::Image *client, const pixels::Rect *parts, int n)
{
    if (client->pixels == nullptr)
        return;
    const bool whole = whole_next || showing != Showing::client;
    showing = Showing::client;
    whole_next = false;
    const pixels::Rect all{0, 0, client->w, client->h};
    backend::present(*client, all, &all, parts, whole ? -1 : n);
}

void erase_on_window(pixels::Image *client, pixels::Rect part)
{
    const pixels::Rect all{0, 0, client->w, client->h};
    pixels::Rect p;
    if (!pixels::intersect(&all, &part, &p))
        return;
    if (client->pixels != nullptr) {
        pixels::fill(client, &p, 0);
        show_client(client, &p, 1);
        return;
    }
    erased = pixels::unite(erased, p);
    backend::present_black(&p);
}

void show_whole_next()
{
    whole_next = true;
}

void forget_window_copy()
{
    show_whole_next();
}

void present_again()
{
    const Surface *primary = window_primary();
    if (showing == Showing::flipped && kept_valid)
        backend::present(kept_image, WHOLE_PAGE, nullptr, nullptr, -1);
    if (showing == Showing::page_on_window && kept_valid) {
        backend::present(kept_image, source, &destination, nullptr, -1);
        if (erased.w > 0)
            backend::present_black(&erased);
    }
    if (showing == Showing::client && primary != nullptr) {
        if (primary->pixels()->pixels != nullptr)
            show_client(primary->pixels(), nullptr, -1);
        else
            backend::present_black();
    }
}

void present_black()
{
    backend::present_black();
    showing = Showing::nothing;
    erased = pixels::Rect{0, 0, 0, 0};
}

pixels::Image *new_client_image(int w, int h)
{
    showing = Showing::client;
    return new (std::nothrow) pixels::Image{w, h, pixels::band_pitch(w, 2), nullptr};
}

void resize_client(pixels::Image *client, int w, int h)
{
    if (client->w == w && client->h == h)
        return;
    drop_client_pixels(client);
    *client = pixels::Image{w, h, pixels::band_pitch(w, 2), nullptr};
    if (showing == Showing::page_on_window)
        showing = Showing::client;
}

void make_client_pixels(const pixels::Image *image)
{
    // Only the window primary's image is ever without pixels, and it is the layer's own.
    auto *client = const_cast<pixels::Image *>(image);
    client->pixels = std::calloc((size_t)client->pitch, (size_t)client->h);
    if (client->pixels != nullptr) {
        draw_window_picture(client);
        return;
    }
    // No memory: a surface of no pixels, on which every drawing lands nowhere.
    client->w = client->h = 0;
}

void draw_window_picture(const pixels::Image *onto)
{
    pixels::fill(const_cast<pixels::Image *>(onto), nullptr, 0);
    if (showing != Showing::page_on_window || !kept_valid)
        return;
    pixels::scale_rect(onto, destination, destination, &kept_image, source, nullptr);
    pixels::fill(const_cast<pixels::Image *>(onto), &erased, 0);
}

int changed_rects(const pixels::Image *now, uint16_t *kept_rows, pixels::Rect *out, int most)
{
    const int w = now->w;
    int n = 0;
    bool open = false;  // the band of the row before goes on
    for (int y = 0; y < now->h; y++) {
        const auto *row =
            (const uint16_t *)((const uint8_t *)now->pixels + (ptrdiff_t)y * now->pitch);
        uint16_t *k = kept_rows + (ptrdiff_t)y * w;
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
            out[n - 1] = pixels::unite(out[n - 1], line);
        } else {
            out[n++] = line;
        }
        open = true;
    }
    return n;
}

}  // namespace layer

// What the window shows. The game copies the same page to the same place at every
// step, most often with few pixels or none changed: the backend compares it with the
// page it showed last and draws only what differs; after a restore or a change of
// level, all of it. The window's primary holds no pixels of its own while only the page is
// stretched onto it: at 4K they would be 16 MB that nobody reads.
#include "platform/layer/picture.h"

#include "platform/backend.h"
#include "platform/layer/display_device.h"
#include "platform/layer/surface.h"
#include "platform/pixels/changes.h"
#include "platform/pixels/scale.h"
#include "platform/state_list.h"

#include <cstdlib>
#include <new>

namespace {

constexpr pixels::Rect WHOLE_PAGE{0, 0, pixels::PAGE_W, pixels::PAGE_H};

// What the window shows: nothing yet (or black), the flipped page, a page stretched by
// the window's Blt, or the window primary's own pixels (black while it has none).
enum class Showing { nothing, flipped, page_on_window, client };
// page_shown: the page on the window, while its surface lives, what the primary's
// pixels start as; source and destination: the window Blt's rectangles; erased: black
// since, over the page on the window.
#define PICTURE_STATE(X)                            \
    X(Showing, showing, , Showing::nothing)         \
    X(bool, whole_next, , true)                     \
    X(const pixels::Image *, page_shown, , nullptr) \
    X(pixels::Rect, source, , {})                   \
    X(pixels::Rect, destination, , {})              \
    X(pixels::Rect, erased, , {})
PICTURE_STATE(STATE_DEFINE)

void drop_client_pixels(pixels::Image *client)
{
    std::free(client->pixels);
    client->pixels = nullptr;
}

}  // namespace

namespace layer {

STATE_OF_FILE(picture, PICTURE_STATE)

void show_flipped(const pixels::Image *page)
{
    const bool whole = whole_next;
    showing = Showing::flipped;
    whole_next = false;
    page_shown = nullptr;
    backend::present(*page, WHOLE_PAGE, nullptr, nullptr, whole ? backend::ALL : backend::COMPARE);
}

void show_on_window(pixels::Image *client, const pixels::Image *page, pixels::Rect s,
                    pixels::Rect d)
{
    drop_client_pixels(client);
    const bool whole = whole_next;
    showing = Showing::page_on_window;
    whole_next = false;
    page_shown = page;
    source = s;
    destination = d;
    erased = pixels::Rect{0, 0, 0, 0};
    backend::present(*page, s, &d, nullptr, whole ? backend::ALL : backend::COMPARE);
}

void show_client(const pixels::Image *client, const pixels::Rect *parts, int n)
{
    if (client->pixels == nullptr)
        return;
    const bool whole = whole_next || n < 0;
    showing = Showing::client;
    whole_next = false;
    const pixels::Rect all{0, 0, client->w, client->h};
    backend::present(*client, all, &all, parts, whole ? backend::ALL : n);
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

void forget_image(const pixels::Image *image)
{
    if (image == page_shown)
        page_shown = nullptr;
}

void present_again()
{
    const Surface *primary = window_primary();
    if (showing == Showing::flipped || showing == Showing::page_on_window)
        backend::present_again();
    if (showing == Showing::page_on_window && erased.w > 0)
        backend::present_black(&erased);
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
    if (showing != Showing::page_on_window || page_shown == nullptr)
        return;
    pixels::scale_rect(onto, destination, destination, page_shown, source, nullptr);
    pixels::fill(const_cast<pixels::Image *>(onto), &erased, 0);
}

}  // namespace layer

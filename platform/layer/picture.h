// What the window shows, for the whole layer (picture.cpp): the page of each Flip, the
// page the window's Blt stretches, or the client area's own pixels where something
// drew on them; each shown through backend::present.
#ifndef BLOKFALL_PLATFORM_LAYER_PICTURE_H
#define BLOKFALL_PLATFORM_LAYER_PICTURE_H

#include "platform/pixels.h"

#include <cstdint>

namespace layer {

// Flip: the page now in front, at full screen.
void show_flipped(const pixels::Image *page);
// Blt of rectangle `source` of a page onto `destination` of the window (client pixels);
// `client` is the window primary's image, whose own pixels are no longer needed.
void show_on_window(pixels::Image *client, const pixels::Image *page, pixels::Rect source,
                    pixels::Rect destination);
// Parts of the window primary's own pixels drawn (n < 0: all of them), now shown.
void show_client(const pixels::Image *client, const pixels::Rect *parts, int n);
// WM_PAINT's erasing of part of the window primary (client pixels).
void erase_on_window(pixels::Image *client, pixels::Rect part);
// A restore, a new cooperative level: the next present draws all of the window.
void show_whole_next();
// An expose: the whole window again, from what was last shown.
void present_again();
// The whole window black (UpdateWindow with nothing painted).
void present_black();

// The window primary's image: the client area's size, its pixels made only when
// something draws on them or reads them (a Blt of another surface, a DC, a restore):
// the game only stretches the page onto it. Null when there is no memory.
pixels::Image *new_client_image(int w, int h);
// The client area has a new size: black, its pixels made when next drawn on.
void resize_client(pixels::Image *client, int w, int h);
// About to draw on (or read) an image's pixels: the window primary's are made first,
// holding what the window shows. Every other image has its pixels already.
void make_client_pixels(const pixels::Image *client);
inline void ready_to_draw(const pixels::Image *image)
{
    if (image->pixels == nullptr)
        make_client_pixels(image);
}
// What the window shows, onto an image of the client area's size (RGB565): the page
// stretched onto it as that surface holds it now, black around it.
void draw_window_picture(const pixels::Image *onto);
// An image about to be freed: no longer the page the window shows.
void forget_image(const pixels::Image *image);

}  // namespace layer

#endif

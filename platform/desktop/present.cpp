// Showing a rectangle of the page on a rectangle of the window, the rest black. A
// present sends only what changed since the last: most timed steps change a few cells,
// many none, and the whole window at 4K is 33 MB.
//
// On X11 the page is scaled into a small buffer a band at a time and the X server draws
// the bars (x11_present.cpp): SDL's framebuffer would be the whole window, every page of
// it touched. Elsewhere, where SDL gives the window a framebuffer, the page is scaled
// straight into it and the changed rectangles are sent; no renderer, no texture, no GL.
// Where it gives none (native Wayland, SDL 2.26) or the environment names a renderer
// (SDL_RENDER_DRIVER=opengl), a renderer shows it (renderer_present.cpp).
#include "platform/desktop/present.h"
#include "platform/desktop/pixel_table.h"
#include "platform/desktop/renderer_present.h"
#include "platform/desktop/state.h"
#include "platform/desktop/video.h"
#include "platform/desktop/x11_present.h"

#include <cstdlib>
#include <strings.h>

namespace {

enum class Way { none, x11, window_surface, renderer };

#define PRESENT_STATE(X)               \
    X(SDL_Window *, window, , nullptr) \
    X(Way, way, , Way::none)           \
    X(layer::PixelTable, table, , {})
PRESENT_STATE(STATE_DEFINE)

// What the window shows, with the one copy of the page last shown: from the heap
// before main, zeroed, rather than in the program's image. Kept for the process; its
// forget is the reset.
pixels::Shown shown = pixels::new_shown();

// SDL's rectangles for ours, for the one call they are made for.
struct SdlRects {
    SDL_Rect r[pixels::MOST_CHANGES];
};
SdlRects sdl_rects(const pixels::Rect *r, int n)
{
    SdlRects out{};
    for (int i = 0; i < n && i < pixels::MOST_CHANGES; i++)
        out.r[i] = SDL_Rect{r[i].x, r[i].y, r[i].w, r[i].h};
    return out;
}

// The window as the software ways write it: through X, or SDL's framebuffer.
struct Output {
    int w, h;
    SDL_Surface *fb;  // null through X
};

// The window's framebuffer in a format the table writes, or null.
SDL_Surface *framebuffer()
{
    SDL_Surface *ws = SDL_GetWindowSurface(window);
    if (ws == nullptr)
        return nullptr;
    if (ws->format->format != table.format && !layer::make_pixel_table(&table, ws->format->format))
        return nullptr;
    return ws;
}

bool output(Output *o)
{
    o->fb = nullptr;
    if (way == Way::x11) {
        SDL_GetWindowSize(window, &o->w, &o->h);
        return o->w > 0 && o->h > 0;
    }
    o->fb = framebuffer();
    if (o->fb == nullptr)
        return false;
    o->w = o->fb->w;
    o->h = o->fb->h;
    return true;
}

void fill_black(const Output &o, const pixels::Rect *r, int n)
{
    if (o.fb == nullptr) {
        layer::x11_fill(r, n, table.value[0]);
        return;
    }
    for (int i = 0; i < n; i++)
        if (r[i].w > 0 && r[i].h > 0)
            SDL_FillRect(o.fb, sdl_rects(&r[i], 1).r, table.value[0]);
}

// What lies around `inside` in the window, black.
void fill_around(const Output &o, pixels::Rect inside)
{
    const pixels::Rect all{0, 0, o.w, o.h};
    pixels::Rect in;
    if (!pixels::intersect(&inside, &all, &in)) {
        fill_black(o, &all, 1);
        return;
    }
    const pixels::Rect bars[4] = {
        {0, 0, o.w, in.y},
        {0, in.y + in.h, o.w, o.h - in.y - in.h},
        {0, in.y, in.x, in.h},
        {in.x + in.w, in.y, o.w - in.x - in.w, in.h},
    };
    fill_black(o, bars, 4);
}

void draw(const Output &o, pixels::Rect d, pixels::Rect part, const pixels::Image &src,
          pixels::Rect s, const pixels::ScreenFormat *format)
{
    if (o.fb != nullptr) {
        const pixels::Image fb{
            o.fb->w, o.fb->h, o.fb->pitch, o.fb->pixels, o.fb->format->BytesPerPixel};
        pixels::scale_rect(&fb, d, part, &src, s, format);
        return;
    }
    layer::x11_draw(d, part, &src, s, format);
}

// The rectangles drawn (null: the whole window) on their way to the screen.
void send(const Output &o, const pixels::Rect *parts, int n)
{
    if (o.fb == nullptr)
        layer::x11_send();
    else if (parts == nullptr)
        SDL_UpdateWindowSurface(window);
    else
        SDL_UpdateWindowSurfaceRects(window, sdl_rects(parts, n).r, n);
}

void software_present(const pixels::Image &page, pixels::Rect s, const pixels::Rect *destination,
                      const pixels::Rect *changed, int n)
{
    Output o;
    if (!output(&o))
        return;
    const bool letterboxed = destination == nullptr;
    const pixels::Rect d = letterboxed ? pixels::letterbox(o.w, o.h) : *destination;
    const pixels::Parts parts =
        pixels::parts_to_draw(&shown, page, s, d, letterboxed, o.w, o.h, changed, n);
    // A window's picture was the layer's stretch onto an RGB565 surface: a shrink's
    // averages keep RGB565's steps there, as they always have.
    pixels::ScreenFormat format = table.screen;
    format.mix_in_565 = !letterboxed;
    if (parts.whole)
        fill_around(o, d);
    for (int i = 0; i < parts.n; i++)
        draw(o, d, parts.window[i], page, s, &format);
    if (parts.whole)
        send(o, nullptr, 0);
    else if (parts.n > 0)
        send(o, parts.window, parts.n);
}

// The window on X11 drawn through a small buffer, never through SDL's framebuffer.
bool start_x11(SDL_Window *w)
{
    uint32_t format = 0;
    if (!layer::x11_start(w, &format))
        return false;
    if (format != table.format && !layer::make_pixel_table(&table, format)) {
        layer::x11_stop();
        return false;
    }
    way = Way::x11;
    return true;
}

// The environment names a renderer other than the default software one.
bool renderer_asked()
{
    const char *hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint != nullptr && hint[0] != '\0' && strcasecmp(hint, "software") != 0;
}

bool software()
{
    return way == Way::x11 || way == Way::window_surface;
}

}  // namespace

namespace layer {

bool present_start(SDL_Window *w)
{
    present_stop();
    window = w;
    if (!renderer_asked() && start_x11(w))
        return true;
    if (!renderer_asked() && framebuffer() != nullptr) {
        way = Way::window_surface;
        return true;
    }
    if (renderer_start(w)) {
        way = Way::renderer;
        return true;
    }
    present_stop();
    return false;
}

void present_stop()
{
    renderer_stop();
    if (way == Way::x11)
        layer::x11_stop();
    window = nullptr;
    way = Way::none;
    pixels::forget(&shown);
}

}  // namespace layer

namespace backend {

void present(const pixels::Image &page, pixels::Rect source, const pixels::Rect *destination,
             const pixels::Rect *changed, int n)
{
    if (software())
        software_present(page, source, destination, changed, n);
    else if (way == Way::renderer)
        layer::renderer_present(&shown, page, source, destination, changed, n);
}

void present_black(const pixels::Rect *part)
{
    Output o;
    if (software() && output(&o)) {
        const pixels::Rect all{0, 0, o.w, o.h};
        pixels::Rect p;
        if (pixels::intersect(part != nullptr ? part : &all, &all, &p)) {
            fill_black(o, &p, 1);
            send(o, part != nullptr ? &p : nullptr, part != nullptr ? 1 : 0);
        }
    } else if (way == Way::renderer) {
        layer::renderer_black(part);
    }
    shown.valid = false;
    if (part == nullptr)
        shown.page_kept = false;
}

void present_again()
{
    if (!shown.page_kept)
        return;
    if (way == Way::renderer) {
        layer::renderer_again();
        return;
    }
    const pixels::Image page{pixels::PAGE_W, pixels::PAGE_H, pixels::PAGE_W * 2, shown.page};
    const pixels::Rect d = shown.destination;
    present(page, shown.source, shown.letterboxed ? nullptr : &d, nullptr, ALL);
}

}  // namespace backend

namespace desktop {

STATE_OF_FILE(present, PRESENT_STATE)

}  // namespace desktop

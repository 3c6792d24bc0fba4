// Showing the visible page in the window, scaled with its 4:3 shape kept; or the client
// area of a bordered window as it is. A present sends only what changed since the last:
// most timed steps change a few cells, many none, and the whole window at 4K is 33 MB.
//
// On X11 the layer scales into a small buffer a band at a time and the X server draws
// the bars (x11_present.cpp): SDL's framebuffer would be the whole window, every page of
// it touched. Elsewhere, where SDL gives the window a framebuffer, the layer scales
// straight into it and sends the changed rectangles; no renderer, no texture, no GL.
// Where it gives none (native Wayland, SDL 2.26) or the environment names a renderer
// (SDL_RENDER_DRIVER=opengl), a renderer shows a page-sized texture: only the changed
// rectangles are uploaded, and nothing is presented when nothing changed.
#include "platform/desktop/present.h"
#include "platform/desktop/video.h"
#include "platform/desktop/x11_present.h"
#include "platform/layer/ddraw.h"
#include "platform/layer/layer.h"
#include "platform/layer/scale.h"
#include "platform/layer/surface.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

using layer::PAGE_H;
using layer::PAGE_W;

enum class Way { none, x11, window_surface, renderer };
enum class Showing { nothing, page, client };

constexpr int MOST_RECTS = 16;
constexpr pixels::Rect WHOLE_PAGE{0, 0, PAGE_W, PAGE_H};

// SDL's rectangles for ours, for the one call they are made for.
struct SdlRects {
    SDL_Rect r[MOST_RECTS];
};
SdlRects sdl_rects(const pixels::Rect *r, int n)
{
    SdlRects out{};
    for (int i = 0; i < n && i < MOST_RECTS; i++)
        out.r[i] = SDL_Rect{r[i].x, r[i].y, r[i].w, r[i].h};
    return out;
}

SDL_Window *window = nullptr;
Way way = Way::none;
Showing showing = Showing::nothing;
bool whole_due = true;           // the window shows something else or nothing: send all of it
int output_w = 0, output_h = 0;  // the window's size when last drawn
// The page last shown, and a surface over it for showing it again.
// From the heap before main, zeroed, rather than in the program's image.
uint16_t *const shown_page =
    static_cast<uint16_t *>(std::calloc(PAGE_W * PAGE_H, sizeof(uint16_t)));
pixels::Image shown_image{PAGE_W, PAGE_H, PAGE_W * 2, nullptr};
layer::PixelTable table;

SDL_Renderer *renderer = nullptr;
Uint32 texture_format = SDL_PIXELFORMAT_RGB888;
SDL_Texture *page_texture = nullptr;
SDL_Texture *client_texture = nullptr;
int client_w = 0, client_h = 0;

// The largest 4:3 rectangle in w x h, centred: SDL's logical size would give the same.
pixels::Rect letterbox(int w, int h)
{
    if ((int64_t)w * 3 > (int64_t)h * 4) {
        const int pw = (int)((int64_t)h * 4 / 3);
        return pixels::Rect{(w - pw) / 2, 0, pw, h};
    }
    const int ph = (int)((int64_t)w * 3 / 4);
    return pixels::Rect{0, (h - ph) / 2, w, ph};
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
    const pixels::Rect bars[4] = {
        {0, 0, o.w, inside.y},
        {0, inside.y + inside.h, o.w, o.h - inside.y - inside.h},
        {0, inside.y, inside.x, inside.h},
        {inside.x + inside.w, inside.y, o.w - inside.x - inside.w, inside.h},
    };
    fill_black(o, bars, 4);
}

void draw(const Output &o, pixels::Rect d, pixels::Rect part, const pixels::Image *src,
          pixels::Rect s)
{
    if (o.fb != nullptr) {
        const pixels::Image fb{
            o.fb->w, o.fb->h, o.fb->pitch, o.fb->pixels, o.fb->format->BytesPerPixel};
        layer::scale_rect(&fb, d, part, src, s, &table);
        return;
    }
    const pixels::Rect all{0, 0, o.w, o.h};
    pixels::Rect p;
    if (pixels::intersect(&part, &all, &p))
        layer::x11_draw(d, p, src, s, &table);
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

void keep_page(const pixels::Image *page)
{
    if (page->pixels == shown_page)
        return;
    for (int y = 0; y < PAGE_H; y++)
        memcpy(shown_page + y * PAGE_W,
               (const uint8_t *)page->pixels + (ptrdiff_t)y * page->pitch,
               PAGE_W * 2);
}

bool whole_needed(Showing now, int w, int h)
{
    return whole_due || showing != now || w != output_w || h != output_h;
}

void shown_whole(Showing now, int w, int h)
{
    showing = now;
    output_w = w;
    output_h = h;
    whole_due = false;
}

void software_page(const pixels::Image *page)
{
    Output o;
    if (!output(&o))
        return;
    const pixels::Rect d = letterbox(o.w, o.h);
    if (whole_needed(Showing::page, o.w, o.h)) {
        fill_around(o, d);
        draw(o, d, d, page, WHOLE_PAGE);
        keep_page(page);
        send(o, nullptr, 0);
        shown_whole(Showing::page, o.w, o.h);
        return;
    }
    pixels::Rect parts[MOST_RECTS];
    const int n = layer::changed_rects(page, shown_page, parts, MOST_RECTS);
    if (n == 0)
        return;
    for (int i = 0; i < n; i++) {
        parts[i] = layer::shown_at(d, WHOLE_PAGE, parts[i]);
        draw(o, d, parts[i], page, WHOLE_PAGE);
    }
    send(o, parts, n);
}

void software_client(const pixels::Image *client, const pixels::Rect *rects, int n)
{
    Output o;
    if (!output(&o))
        return;
    const pixels::Rect all{0, 0, client->w, client->h};
    if (whole_needed(Showing::client, o.w, o.h)) {
        // The window and the client area differ only while a new size is on its way.
        fill_around(o, all);
        draw(o, all, all, client, all);
        send(o, nullptr, 0);
        shown_whole(Showing::client, o.w, o.h);
        return;
    }
    pixels::Rect parts[MOST_RECTS];
    int sent = 0;
    for (int i = 0; i < n && sent < MOST_RECTS; i++) {
        const pixels::Rect out{0, 0, o.w, o.h};
        pixels::Rect p;
        if (!pixels::intersect(&rects[i], &all, &p) || !pixels::intersect(&p, &out, &p))
            continue;
        draw(o, all, p, client, all);
        parts[sent++] = p;
    }
    if (sent > 0)
        send(o, parts, sent);
}

// ---- through a renderer -----------------------------------------------------------

Uint32 format_for(SDL_Window *w)
{
    const Uint32 f = SDL_GetWindowPixelFormat(w);
    // Alpha included: the textures are copied without blending.
    const bool plain =
        SDL_ISPIXELFORMAT_PACKED(f) && (SDL_BYTESPERPIXEL(f) == 2 || SDL_BYTESPERPIXEL(f) == 4);
    return plain ? f : (Uint32)SDL_PIXELFORMAT_RGB888;
}

SDL_Texture *new_texture(int w, int h)
{
    SDL_Texture *t = SDL_CreateTexture(renderer, texture_format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (t == nullptr)
        return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

// A rectangle of RGB565 pixels converted into the texture at the same place.
void upload(SDL_Texture *t, const pixels::Image *from, pixels::Rect r)
{
    void *pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, sdl_rects(&r, 1).r, &pixels, &pitch) != 0)
        return;
    const auto *at = (const uint8_t *)from->pixels + (ptrdiff_t)r.y * from->pitch + r.x * 2;
    SDL_ConvertPixels(
        r.w, r.h, SDL_PIXELFORMAT_RGB565, at, from->pitch, texture_format, pixels, pitch);
    SDL_UnlockTexture(t);
}

// A renderer's output is whole at each present: drawn again from the texture.
void render(SDL_Texture *t, bool letterboxed, int w, int h)
{
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    const pixels::Rect d = letterboxed ? letterbox(out_w, out_h) : pixels::Rect{0, 0, w, h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, t, nullptr, sdl_rects(&d, 1).r);
    SDL_RenderPresent(renderer);
    shown_whole(letterboxed ? Showing::page : Showing::client, out_w, out_h);
}

void renderer_page(const pixels::Image *page)
{
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    if (whole_needed(Showing::page, out_w, out_h)) {
        upload(page_texture, page, WHOLE_PAGE);
        keep_page(page);
    } else {
        pixels::Rect parts[MOST_RECTS];
        const int n = layer::changed_rects(page, shown_page, parts, MOST_RECTS);
        if (n == 0)
            return;
        for (int i = 0; i < n; i++)
            upload(page_texture, page, parts[i]);
    }
    render(page_texture, true, PAGE_W, PAGE_H);
}

void renderer_client(const pixels::Image *client, const pixels::Rect *rects, int n)
{
    const pixels::Rect all{0, 0, client->w, client->h};
    if (client_texture == nullptr || client_w != client->w || client_h != client->h) {
        if (client_texture != nullptr)
            SDL_DestroyTexture(client_texture);
        client_texture = new_texture(client->w, client->h);
        client_w = client_texture != nullptr ? client->w : 0;
        client_h = client_texture != nullptr ? client->h : 0;
        if (client_texture == nullptr)
            return;
        whole_due = true;
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    if (whole_needed(Showing::client, out_w, out_h)) {
        upload(client_texture, client, all);
    } else {
        int sent = 0;
        for (int i = 0; i < n; i++) {
            pixels::Rect p;
            if (!pixels::intersect(&rects[i], &all, &p))
                continue;
            upload(client_texture, client, p);
            sent++;
        }
        if (sent == 0)
            return;
    }
    render(client_texture, false, client->w, client->h);
}

bool start_renderer(SDL_Window *w)
{
    renderer = SDL_CreateRenderer(w, -1, 0);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr)
        return false;
    texture_format = format_for(w);
    page_texture = new_texture(PAGE_W, PAGE_H);
    if (page_texture == nullptr)
        return false;
    way = Way::renderer;
    return true;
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

}  // namespace

namespace layer {

bool present_start(SDL_Window *w)
{
    present_stop();
    // A driver that shows nothing needs nothing to show with.
    if (no_display())
        return true;
    window = w;
    if (shown_page == nullptr)
        return false;
    shown_image.pixels = shown_page;
    if (!renderer_asked() && start_x11(w))
        return true;
    if (!renderer_asked() && framebuffer() != nullptr) {
        way = Way::window_surface;
        return true;
    }
    if (start_renderer(w))
        return true;
    present_stop();
    return false;
}

void present_stop()
{
    if (client_texture != nullptr)
        SDL_DestroyTexture(client_texture);
    if (page_texture != nullptr)
        SDL_DestroyTexture(page_texture);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    client_texture = page_texture = nullptr;
    renderer = nullptr;
    client_w = client_h = 0;
    if (way == Way::x11)
        layer::x11_stop();
    window = nullptr;
    way = Way::none;
    showing = Showing::nothing;
    whole_due = true;
    output_w = output_h = 0;
}

void present_page(const pixels::Image *page)
{
    if (page->w != PAGE_W || page->h != PAGE_H)
        return;
    if (way == Way::x11 || way == Way::window_surface)
        software_page(page);
    if (way == Way::renderer)
        renderer_page(page);
}

void present_client(const pixels::Image *client, const pixels::Rect *rects, int n)
{
    const pixels::Rect all{0, 0, client->w, client->h};
    if (rects == nullptr) {
        rects = &all;
        n = 1;
    }
    if (way == Way::x11 || way == Way::window_surface)
        software_client(client, rects, n);
    if (way == Way::renderer)
        renderer_client(client, rects, n);
}

void present_black()
{
    Output o;
    if ((way == Way::x11 || way == Way::window_surface) && output(&o)) {
        const pixels::Rect all{0, 0, o.w, o.h};
        fill_black(o, &all, 1);
        send(o, nullptr, 0);
    } else if (way == Way::renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    showing = Showing::nothing;
    whole_due = true;
}

void present_whole_next()
{
    whole_due = true;
}

void present_again()
{
    whole_due = true;
    if (showing == Showing::page && (way == Way::x11 || way == Way::window_surface))
        software_page(&shown_image);
    if (showing == Showing::page && way == Way::renderer)
        render(page_texture, true, PAGE_W, PAGE_H);
    if (showing == Showing::client)
        if (Surface *primary = window_primary())
            present_client(primary->pixels(), nullptr, 0);
}

}  // namespace layer

// Showing the visible page in the window, scaled with its 4:3 shape kept; or the client
// area of a framed window as it is. A present sends only what changed since the last:
// most timed steps change a few cells, many none, and the whole window at 4K is 33 MB.
//
// Where SDL gives the window a framebuffer (X11 and most systems), the layer scales
// straight into it and sends the changed rectangles; no renderer, no texture, no GL.
// Where it gives none (native Wayland, SDL 2.26) or the environment names a renderer
// (SDL_RENDER_DRIVER=opengl), a renderer shows a page-sized texture: only the changed
// rectangles are uploaded, and nothing is presented when nothing changed.
#include "platform/sdl/ddraw.h"
#include "platform/sdl/layer.h"
#include "platform/sdl/present.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/surface.h"

#include <cstring>
#include <strings.h>

namespace {

using layer::PAGE_H;
using layer::PAGE_W;

enum class Way { none, window_surface, renderer };
enum class Showing { nothing, page, client };

constexpr int MOST_RECTS = 16;
constexpr SDL_Rect WHOLE_PAGE{0, 0, PAGE_W, PAGE_H};

SDL_Window *window = nullptr;
Way way = Way::none;
Showing showing = Showing::nothing;
bool whole_due = true;  // the window shows something else or nothing: send all of it
int output_w = 0, output_h = 0;  // the window's size when last drawn
// The page last shown, and a surface over it for showing it again.
uint16_t shown_page[PAGE_W * PAGE_H];
SDL_Surface *shown_surface = nullptr;
layer::PixelTable table;

SDL_Renderer *renderer = nullptr;
Uint32 texture_format = SDL_PIXELFORMAT_RGB888;
SDL_Texture *page_texture = nullptr;
SDL_Texture *client_texture = nullptr;
int client_w = 0, client_h = 0;

// The largest 4:3 rectangle in w x h, centred: SDL's logical size would give the same.
SDL_Rect letterbox(int w, int h) {
    if ((int64_t)w * 3 > (int64_t)h * 4) {
        const int pw = (int)((int64_t)h * 4 / 3);
        return SDL_Rect{(w - pw) / 2, 0, pw, h};
    }
    const int ph = (int)((int64_t)w * 3 / 4);
    return SDL_Rect{0, (h - ph) / 2, w, ph};
}

// What lies around `inside` in the surface, black.
void fill_around(SDL_Surface *s, SDL_Rect inside) {
    const Uint32 black = table.value[0];
    const SDL_Rect bars[4] = {
        {0, 0, s->w, inside.y},
        {0, inside.y + inside.h, s->w, s->h - inside.y - inside.h},
        {0, inside.y, inside.x, inside.h},
        {inside.x + inside.w, inside.y, s->w - inside.x - inside.w, inside.h},
    };
    for (const SDL_Rect &b : bars)
        if (b.w > 0 && b.h > 0) SDL_FillRect(s, &b, black);
}

void keep_page(const SDL_Surface *page) {
    if (page->pixels == shown_page) return;
    for (int y = 0; y < PAGE_H; y++)
        memcpy(shown_page + y * PAGE_W, (const uint8_t *)page->pixels + (ptrdiff_t)y * page->pitch,
               PAGE_W * 2);
}

// The window's framebuffer in a format the table writes, or null.
SDL_Surface *framebuffer() {
    SDL_Surface *ws = SDL_GetWindowSurface(window);
    if (ws == nullptr) return nullptr;
    if (ws->format->format != table.format && !layer::make_pixel_table(&table, ws->format->format))
        return nullptr;
    return ws;
}

bool whole_needed(Showing now, int w, int h) {
    return whole_due || showing != now || w != output_w || h != output_h;
}

void shown_whole(Showing now, int w, int h) {
    showing = now;
    output_w = w;
    output_h = h;
    whole_due = false;
}

void surface_page(const SDL_Surface *page) {
    SDL_Surface *ws = framebuffer();
    if (ws == nullptr) return;
    const SDL_Rect d = letterbox(ws->w, ws->h);
    if (whole_needed(Showing::page, ws->w, ws->h)) {
        fill_around(ws, d);
        layer::scale_rect(ws, d, d, page, WHOLE_PAGE, &table);
        keep_page(page);
        SDL_UpdateWindowSurface(window);
        shown_whole(Showing::page, ws->w, ws->h);
        return;
    }
    SDL_Rect parts[MOST_RECTS];
    const int n = layer::changed_rects(page, shown_page, parts, MOST_RECTS);
    if (n == 0) return;
    for (int i = 0; i < n; i++) {
        parts[i] = layer::shown_at(d, WHOLE_PAGE, parts[i]);
        layer::scale_rect(ws, d, parts[i], page, WHOLE_PAGE, &table);
    }
    SDL_UpdateWindowSurfaceRects(window, parts, n);
}

void surface_client(const SDL_Surface *client, const SDL_Rect *rects, int n) {
    SDL_Surface *ws = framebuffer();
    if (ws == nullptr) return;
    const SDL_Rect all{0, 0, client->w, client->h};
    if (whole_needed(Showing::client, ws->w, ws->h)) {
        // The window and the client area differ only while a new size is on its way.
        fill_around(ws, all);
        layer::scale_rect(ws, all, all, client, all, &table);
        SDL_UpdateWindowSurface(window);
        shown_whole(Showing::client, ws->w, ws->h);
        return;
    }
    SDL_Rect parts[MOST_RECTS];
    int sent = 0;
    for (int i = 0; i < n && sent < MOST_RECTS; i++) {
        const SDL_Rect out{0, 0, ws->w, ws->h};
        SDL_Rect p;
        if (!SDL_IntersectRect(&rects[i], &all, &p) || !SDL_IntersectRect(&p, &out, &p)) continue;
        layer::scale_rect(ws, all, p, client, all, &table);
        parts[sent++] = p;
    }
    if (sent > 0) SDL_UpdateWindowSurfaceRects(window, parts, sent);
}

// ---- through a renderer -----------------------------------------------------------

Uint32 format_for(SDL_Window *w) {
    const Uint32 f = SDL_GetWindowPixelFormat(w);
    // Alpha included: the textures are copied without blending.
    const bool plain =
        SDL_ISPIXELFORMAT_PACKED(f) && (SDL_BYTESPERPIXEL(f) == 2 || SDL_BYTESPERPIXEL(f) == 4);
    return plain ? f : (Uint32)SDL_PIXELFORMAT_RGB888;
}

SDL_Texture *new_texture(int w, int h) {
    SDL_Texture *t = SDL_CreateTexture(renderer, texture_format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (t == nullptr) return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

// A rectangle of RGB565 pixels converted into the texture at the same place.
void upload(SDL_Texture *t, const SDL_Surface *from, SDL_Rect r) {
    void *pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, &r, &pixels, &pitch) != 0) return;
    const auto *at = (const uint8_t *)from->pixels + (ptrdiff_t)r.y * from->pitch + r.x * 2;
    SDL_ConvertPixels(r.w, r.h, from->format->format, at, from->pitch, texture_format, pixels,
                      pitch);
    SDL_UnlockTexture(t);
}

// A renderer's output is whole at each present: drawn again from the texture.
void render(SDL_Texture *t, bool letterboxed, int w, int h) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    const SDL_Rect d = letterboxed ? letterbox(out_w, out_h) : SDL_Rect{0, 0, w, h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, t, nullptr, &d);
    SDL_RenderPresent(renderer);
    shown_whole(letterboxed ? Showing::page : Showing::client, out_w, out_h);
}

void renderer_page(const SDL_Surface *page) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    if (whole_needed(Showing::page, out_w, out_h)) {
        upload(page_texture, page, WHOLE_PAGE);
        keep_page(page);
    } else {
        SDL_Rect parts[MOST_RECTS];
        const int n = layer::changed_rects(page, shown_page, parts, MOST_RECTS);
        if (n == 0) return;
        for (int i = 0; i < n; i++) upload(page_texture, page, parts[i]);
    }
    render(page_texture, true, PAGE_W, PAGE_H);
}

void renderer_client(const SDL_Surface *client, const SDL_Rect *rects, int n) {
    const SDL_Rect all{0, 0, client->w, client->h};
    if (client_texture == nullptr || client_w != client->w || client_h != client->h) {
        if (client_texture != nullptr) SDL_DestroyTexture(client_texture);
        client_texture = new_texture(client->w, client->h);
        client_w = client_texture != nullptr ? client->w : 0;
        client_h = client_texture != nullptr ? client->h : 0;
        if (client_texture == nullptr) return;
        whole_due = true;
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    if (whole_needed(Showing::client, out_w, out_h)) {
        upload(client_texture, client, all);
    } else {
        int sent = 0;
        for (int i = 0; i < n; i++) {
            SDL_Rect p;
            if (!SDL_IntersectRect(&rects[i], &all, &p)) continue;
            upload(client_texture, client, p);
            sent++;
        }
        if (sent == 0) return;
    }
    render(client_texture, false, client->w, client->h);
}

bool start_renderer(SDL_Window *w) {
    renderer = SDL_CreateRenderer(w, -1, 0);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return false;
    texture_format = format_for(w);
    page_texture = new_texture(PAGE_W, PAGE_H);
    if (page_texture == nullptr) return false;
    way = Way::renderer;
    return true;
}

// The environment names a renderer other than the default software one.
bool renderer_asked() {
    const char *hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint != nullptr && hint[0] != '\0' && strcasecmp(hint, "software") != 0;
}

}  // namespace

namespace layer {

bool present_start(SDL_Window *w) {
    present_stop();
    // A driver that shows nothing needs nothing to show with.
    if (no_display()) return true;
    window = w;
    if (shown_surface == nullptr)
        shown_surface = SDL_CreateRGBSurfaceWithFormatFrom(shown_page, PAGE_W, PAGE_H, 16,
                                                           PAGE_W * 2, SDL_PIXELFORMAT_RGB565);
    if (shown_surface == nullptr) return false;
    if (!renderer_asked() && framebuffer() != nullptr) {
        way = Way::window_surface;
        return true;
    }
    if (start_renderer(w)) return true;
    present_stop();
    return false;
}

void present_stop() {
    if (client_texture != nullptr) SDL_DestroyTexture(client_texture);
    if (page_texture != nullptr) SDL_DestroyTexture(page_texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    client_texture = page_texture = nullptr;
    renderer = nullptr;
    client_w = client_h = 0;
    if (shown_surface != nullptr) SDL_FreeSurface(shown_surface);
    shown_surface = nullptr;
    window = nullptr;
    way = Way::none;
    showing = Showing::nothing;
    whole_due = true;
    output_w = output_h = 0;
}

void present_page(const SDL_Surface *page) {
    if (page->w != PAGE_W || page->h != PAGE_H) return;
    if (way == Way::window_surface) surface_page(page);
    if (way == Way::renderer) renderer_page(page);
}

void present_client(const SDL_Surface *client, const SDL_Rect *rects, int n) {
    const SDL_Rect all{0, 0, client->w, client->h};
    if (rects == nullptr) {
        rects = &all;
        n = 1;
    }
    if (way == Way::window_surface) surface_client(client, rects, n);
    if (way == Way::renderer) renderer_client(client, rects, n);
}

void present_black() {
    if (way == Way::window_surface) {
        if (SDL_Surface *ws = framebuffer()) {
            SDL_FillRect(ws, nullptr, table.value[0]);
            SDL_UpdateWindowSurface(window);
        }
    } else if (way == Way::renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    showing = Showing::nothing;
    whole_due = true;
}

void present_whole_next() { whole_due = true; }

void present_again() {
    whole_due = true;
    if (showing == Showing::page && way == Way::window_surface) surface_page(shown_surface);
    if (showing == Showing::page && way == Way::renderer) render(page_texture, true, PAGE_W, PAGE_H);
    if (showing == Showing::client)
        if (Surface *primary = window_primary()) present_client(primary->pixels(), nullptr, 0);
}

}  // namespace layer

// Showing a rectangle of the page on a rectangle of the window, the rest black. A
// present sends only what changed since the last: most timed steps change a few cells,
// many none, and the whole window at 4K is 33 MB.
//
// On X11 the page is scaled into a small buffer a band at a time and the X server draws
// the bars (x11_present.cpp): SDL's framebuffer would be the whole window, every page of
// it touched. Elsewhere, where SDL gives the window a framebuffer, the page is scaled
// straight into it and the changed rectangles are sent; no renderer, no texture, no GL.
// Where it gives none (native Wayland, SDL 2.26) or the environment names a renderer
// (SDL_RENDER_DRIVER=opengl), a renderer shows a texture: only the changed rectangles
// are uploaded, and nothing is presented when nothing changed.
#include "platform/desktop/present.h"
#include "platform/desktop/pixel_table.h"
#include "platform/desktop/x11_present.h"

#include <cstring>
#include <strings.h>

namespace {

enum class Way { none, x11, window_surface, renderer };

constexpr int MOST_RECTS = 16;
constexpr int PAGE_W = 640, PAGE_H = 480;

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

bool same(const pixels::Rect &a, const pixels::Rect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_Window *window = nullptr;
Way way = Way::none;
layer::PixelTable table;

// What the window shows: a rectangle of an image of this size at this place. Not
// valid: something else (black, nothing yet), and the next present draws all of it.
struct Shown {
    bool valid;
    int window_w, window_h;
    int page_w, page_h;
    pixels::Rect source, destination;
};
Shown shown{};

SDL_Renderer *renderer = nullptr;
Uint32 texture_format = SDL_PIXELFORMAT_RGB888;
SDL_Texture *page_texture = nullptr;    // the page, scaled by the renderer (full screen)
SDL_Texture *window_texture = nullptr;  // the window as the software ways draw it
int window_texture_w = 0, window_texture_h = 0;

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

// The rectangles of the window to draw: all of it, or where the changed ones show.
struct Parts {
    bool whole;
    int n;
    pixels::Rect r[MOST_RECTS];
};

Parts parts_to_draw(const pixels::Image &page, pixels::Rect s, pixels::Rect d, int w, int h,
                    const pixels::Rect *changed, int n)
{
    Parts out{};
    out.whole = n < 0 || !shown.valid || shown.window_w != w || shown.window_h != h ||
                shown.page_w != page.w || shown.page_h != page.h || !same(shown.source, s) ||
                !same(shown.destination, d);
    shown = Shown{true, w, h, page.w, page.h, s, d};
    const pixels::Rect all{0, 0, w, h};
    if (out.whole) {
        out.n = pixels::intersect(&d, &all, &out.r[0]) ? 1 : 0;
        return out;
    }
    for (int i = 0; i < n && out.n < MOST_RECTS; i++) {
        pixels::Rect c, p;
        if (!pixels::intersect(&changed[i], &s, &c))
            continue;
        const pixels::Rect at = pixels::shown_at(d, s, c);
        if (pixels::intersect(&at, &all, &p))
            out.r[out.n++] = p;
    }
    return out;
}

// ---- the software ways: through X, or SDL's framebuffer ----------------------------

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

// A window's picture was the layer's stretch onto an RGB565 surface: a shrink's
// averages keep RGB565's steps there, as they always have.
pixels::ScreenFormat format_for(bool window_mode)
{
    pixels::ScreenFormat f = table.screen;
    f.mix_in_565 = window_mode;
    return f;
}

void software_present(const pixels::Image &page, pixels::Rect s, const pixels::Rect *destination,
                      const pixels::Rect *changed, int n)
{
    Output o;
    if (!output(&o))
        return;
    const pixels::Rect d = destination != nullptr ? *destination : letterbox(o.w, o.h);
    const Parts parts = parts_to_draw(page, s, d, o.w, o.h, changed, n);
    const pixels::ScreenFormat format = format_for(destination != nullptr);
    if (parts.whole)
        fill_around(o, d);
    for (int i = 0; i < parts.n; i++)
        draw(o, d, parts.r[i], page, s, &format);
    if (parts.whole)
        send(o, nullptr, 0);
    else if (parts.n > 0)
        send(o, parts.r, parts.n);
}

// ---- through a renderer -----------------------------------------------------------

Uint32 texture_format_for(SDL_Window *w)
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

// RGB565 rows (from `at`, `pitch` bytes apart) converted into rectangle r of the texture.
void upload_rows(SDL_Texture *t, const void *at, int pitch, pixels::Rect r)
{
    void *pixels = nullptr;
    int to_pitch = 0;
    if (SDL_LockTexture(t, sdl_rects(&r, 1).r, &pixels, &to_pitch) != 0)
        return;
    SDL_ConvertPixels(
        r.w, r.h, SDL_PIXELFORMAT_RGB565, at, pitch, texture_format, pixels, to_pitch);
    SDL_UnlockTexture(t);
}

// A rectangle of RGB565 pixels converted into the texture at the same place.
void upload(SDL_Texture *t, const pixels::Image &from, pixels::Rect r)
{
    upload_rows(
        t, (const uint8_t *)from.pixels + (ptrdiff_t)r.y * from.pitch + r.x * 2, from.pitch, r);
}

// The last frame drawn again: a renderer's output is whole at each present.
SDL_Texture *last_texture = nullptr;
SDL_Rect last_from{}, last_to{};

void render(const pixels::Rect *part_black)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (last_texture != nullptr)
        SDL_RenderCopy(renderer, last_texture, &last_from, &last_to);
    if (part_black != nullptr)
        SDL_RenderFillRect(renderer, sdl_rects(part_black, 1).r);
    SDL_RenderPresent(renderer);
}

// Full screen: the page in a texture of its own, which the renderer scales.
void renderer_page(const pixels::Image &page, pixels::Rect s, int w, int h,
                   const pixels::Rect *changed, int n)
{
    const pixels::Rect d = letterbox(w, h);
    const pixels::Rect whole_page{0, 0, PAGE_W, PAGE_H};
    const Parts parts = parts_to_draw(page, s, d, w, h, changed, n);
    if (parts.whole) {
        upload(page_texture, page, whole_page);
    } else {
        int sent = 0;
        for (int i = 0; i < n; i++) {
            pixels::Rect c;
            if (pixels::intersect(&changed[i], &whole_page, &c)) {
                upload(page_texture, page, c);
                sent++;
            }
        }
        if (sent == 0)
            return;
    }
    last_texture = page_texture;
    last_from = sdl_rects(&s, 1).r[0];
    last_to = sdl_rects(&d, 1).r[0];
    render(nullptr);
}

// A window: drawn as the software ways draw it, into a texture of the window's size,
// a band at a time through RGB565 as the layer's own stretch draws.
constexpr size_t BAND_BYTES = 256 * 1024;
alignas(16) uint16_t band[BAND_BYTES / 2];

void draw_into_texture(pixels::Rect r, const pixels::Image &page, pixels::Rect s, pixels::Rect d)
{
    const int pitch = pixels::band_pitch(r.w, 2);
    const int rows = (int)(BAND_BYTES / (size_t)pitch);
    for (int y = r.y; y < r.y + r.h; y += rows) {
        const pixels::Rect b{r.x, y, r.w, y + rows < r.y + r.h ? rows : r.y + r.h - y};
        memset(band, 0, (size_t)pitch * (size_t)b.h);
        pixels::scale(pixels::Target{band, pitch, 2, b.x, b.y}, d, b, &page, s, nullptr);
        upload_rows(window_texture, band, pitch, b);
    }
}

void renderer_window(const pixels::Image &page, pixels::Rect s, pixels::Rect d, int w, int h,
                     const pixels::Rect *changed, int n)
{
    if (window_texture == nullptr || window_texture_w != w || window_texture_h != h) {
        if (window_texture != nullptr)
            SDL_DestroyTexture(window_texture);
        window_texture = new_texture(w, h);
        window_texture_w = window_texture != nullptr ? w : 0;
        window_texture_h = window_texture != nullptr ? h : 0;
        shown.valid = false;
        if (window_texture == nullptr)
            return;
    }
    const Parts parts = parts_to_draw(page, s, d, w, h, changed, n);
    if (!parts.whole && parts.n == 0)
        return;
    const pixels::Rect all{0, 0, w, h};
    if (parts.whole)
        draw_into_texture(all, page, s, d);
    else
        for (int i = 0; i < parts.n; i++)
            draw_into_texture(parts.r[i], page, s, d);
    last_texture = window_texture;
    last_from = last_to = sdl_rects(&all, 1).r[0];
    render(nullptr);
}

bool start_renderer(SDL_Window *w)
{
    renderer = SDL_CreateRenderer(w, -1, 0);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr)
        return false;
    texture_format = texture_format_for(w);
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
    window = w;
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
    if (window_texture != nullptr)
        SDL_DestroyTexture(window_texture);
    if (page_texture != nullptr)
        SDL_DestroyTexture(page_texture);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    window_texture = page_texture = last_texture = nullptr;
    renderer = nullptr;
    window_texture_w = window_texture_h = 0;
    if (way == Way::x11)
        layer::x11_stop();
    window = nullptr;
    way = Way::none;
    shown = Shown{};
}

}  // namespace layer

namespace backend {

void present(const pixels::Image &page, pixels::Rect source, const pixels::Rect *destination,
             const pixels::Rect *changed, int n)
{
    if (way == Way::x11 || way == Way::window_surface) {
        software_present(page, source, destination, changed, n);
        return;
    }
    if (way != Way::renderer)
        return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const bool whole_page = page.w == PAGE_W && page.h == PAGE_H && source.x == 0 &&
                            source.y == 0 && source.w == PAGE_W && source.h == PAGE_H;
    if (destination == nullptr && whole_page)
        renderer_page(page, source, w, h, changed, n);
    else
        renderer_window(page,
                        source,
                        destination != nullptr ? *destination : letterbox(w, h),
                        w,
                        h,
                        changed,
                        n);
}

void present_black(const pixels::Rect *part)
{
    Output o;
    if ((way == Way::x11 || way == Way::window_surface) && output(&o)) {
        const pixels::Rect all{0, 0, o.w, o.h};
        pixels::Rect p;
        if (pixels::intersect(part != nullptr ? part : &all, &all, &p)) {
            fill_black(o, &p, 1);
            send(o, part != nullptr ? &p : nullptr, part != nullptr ? 1 : 0);
        }
    } else if (way == Way::renderer) {
        if (part == nullptr)
            last_texture = nullptr;
        render(part);
    }
    shown.valid = false;
}

}  // namespace backend

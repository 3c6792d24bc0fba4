// Through a renderer, a texture is shown: at full screen the page itself, which the
// renderer scales; in a window one of the window's size, drawn as the software ways draw
// the window. Only the changed rectangles are uploaded, and nothing is presented when
// nothing changed.
#include "platform/desktop/renderer_present.h"

#include "platform/desktop/present.h"
#include "platform/desktop/state.h"
#include "platform/pixels/scale.h"

#include <cstring>

namespace {

// page_texture: the page, scaled by the renderer (full screen); window_texture: the
// window as the software ways draw it; last_texture, last_from, last_to: the last frame,
// drawn again at each present (a renderer's output is whole each time).
#define RENDERER_PRESENT_STATE(X)                       \
    X(SDL_Renderer *, renderer, , nullptr)              \
    X(Uint32, texture_format, , SDL_PIXELFORMAT_RGB888) \
    X(SDL_Texture *, page_texture, , nullptr)           \
    X(SDL_Texture *, window_texture, , nullptr)         \
    X(int, window_texture_w, , 0)                       \
    X(int, window_texture_h, , 0)                       \
    X(SDL_Texture *, last_texture, , nullptr)           \
    X(SDL_Rect, last_from, , {})                        \
    X(SDL_Rect, last_to, , {})
RENDERER_PRESENT_STATE(STATE_DEFINE)

SDL_Rect sdl_rect(pixels::Rect r)
{
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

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
    const SDL_Rect sr = sdl_rect(r);
    if (SDL_LockTexture(t, &sr, &pixels, &to_pitch) != 0)
        return;
    SDL_ConvertPixels(
        r.w, r.h, SDL_PIXELFORMAT_RGB565, at, pitch, texture_format, pixels, to_pitch);
    SDL_UnlockTexture(t);
}

// A rectangle of RGB565 pixels converted into the texture at the same place.
void upload(SDL_Texture *t, const pixels::Image &from, pixels::Rect r)
{
    upload_rows(t, pixels::row(from, r.y) + r.x, from.pitch, r);
}

void render(const pixels::Rect *black)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (last_texture != nullptr)
        SDL_RenderCopy(renderer, last_texture, &last_from, &last_to);
    if (black != nullptr) {
        const SDL_Rect r = sdl_rect(*black);
        SDL_RenderFillRect(renderer, &r);
    }
    SDL_RenderPresent(renderer);
}

// Full screen: the page in a texture of its own, which the renderer scales.
void page_present(pixels::Shown *shown, const pixels::Image &page, pixels::Rect s, int w, int h,
                  const pixels::Rect *changed, int n)
{
    const pixels::Rect d = pixels::letterbox(w, h);
    const pixels::Parts parts = pixels::parts_to_draw(shown, page, s, d, true, w, h, changed, n);
    if (parts.whole) {
        upload(page_texture, page, pixels::Rect{0, 0, pixels::PAGE_W, pixels::PAGE_H});
    } else {
        if (parts.page_n == 0)
            return;
        for (int i = 0; i < parts.page_n; i++)
            upload(page_texture, page, parts.page[i]);
    }
    last_texture = page_texture;
    last_from = sdl_rect(s);
    last_to = sdl_rect(d);
    render(nullptr);
}

// A window: a band at a time through RGB565, as the layer's own stretch draws.
constexpr size_t BAND_BYTES = 256 * 1024;
alignas(16) uint16_t band[BAND_BYTES / 2];

void draw_into_window_texture(pixels::Rect r, const pixels::Image &page, pixels::Rect s,
                              pixels::Rect d)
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

void window_present(pixels::Shown *shown, const pixels::Image &page, pixels::Rect s, pixels::Rect d,
                    int w, int h, const pixels::Rect *changed, int n)
{
    if (window_texture == nullptr || window_texture_w != w || window_texture_h != h) {
        if (window_texture != nullptr)
            SDL_DestroyTexture(window_texture);
        window_texture = new_texture(w, h);
        window_texture_w = window_texture != nullptr ? w : 0;
        window_texture_h = window_texture != nullptr ? h : 0;
        shown->valid = false;
        if (window_texture == nullptr)
            return;
    }
    const pixels::Parts parts = pixels::parts_to_draw(shown, page, s, d, false, w, h, changed, n);
    if (!parts.whole && parts.n == 0)
        return;
    const pixels::Rect all{0, 0, w, h};
    if (parts.whole)
        draw_into_window_texture(all, page, s, d);
    for (int i = 0; !parts.whole && i < parts.n; i++)
        draw_into_window_texture(parts.window[i], page, s, d);
    last_texture = window_texture;
    last_from = last_to = sdl_rect(all);
    render(nullptr);
}

}  // namespace

namespace layer {

bool renderer_start(SDL_Window *w)
{
    renderer = SDL_CreateRenderer(w, -1, 0);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr)
        return false;
    texture_format = texture_format_for(w);
    page_texture = new_texture(pixels::PAGE_W, pixels::PAGE_H);
    if (page_texture == nullptr) {
        renderer_stop();
        return false;
    }
    return true;
}

void renderer_stop()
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
}

void renderer_present(pixels::Shown *shown, const pixels::Image &page, pixels::Rect source,
                      const pixels::Rect *destination, const pixels::Rect *changed, int n)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (destination == nullptr && pixels::whole_page(page, source))
        page_present(shown, page, source, w, h, changed, n);
    else
        window_present(shown,
                       page,
                       source,
                       destination != nullptr ? *destination : pixels::letterbox(w, h),
                       w,
                       h,
                       changed,
                       n);
}

void renderer_black(const pixels::Rect *part)
{
    if (part == nullptr)
        last_texture = nullptr;
    render(part);
}

void renderer_again()
{
    render(nullptr);
}

}  // namespace layer

namespace desktop {

STATE_OF_FILE(renderer_present, RENDERER_PRESENT_STATE)

}  // namespace desktop

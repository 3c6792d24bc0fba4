// Showing the visible page in the window, scaled with its 4:3 shape kept; or the client
// area of a framed window as it is.
#include "platform/sdl/layer.h"

namespace {

using layer::PAGE_H;
using layer::PAGE_W;

SDL_Renderer *renderer = nullptr;
// The textures are in the window's format, so that the scaled copy onto the
// window is a plain stretch: one that also converts takes some twenty times longer.
Uint32 texture_format = SDL_PIXELFORMAT_RGB888;
SDL_Texture *texture = nullptr;
// The client area of a framed window, at its own size.
SDL_Texture *client_texture = nullptr;
int client_w = 0;
int client_h = 0;
bool letterboxed = false;

// The page through SDL's logical size: scaled as large as fits, 4:3 kept, black bars;
// the client area pixel for pixel without it.
void letterbox(bool on) {
    if (on == letterboxed) return;
    letterboxed = on;
    if (on)
        SDL_RenderSetLogicalSize(renderer, PAGE_W, PAGE_H);
    else
        SDL_RenderSetLogicalSize(renderer, 0, 0);
}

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

// The RGB565 pixels converted once, at their own size, into the texture.
bool upload(SDL_Texture *t, const SDL_Surface *from) {
    void *pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    const int converted = SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels,
                                            from->pitch, texture_format, pixels, pitch);
    SDL_UnlockTexture(t);
    return converted == 0;
}

}  // namespace

namespace layer {

bool present_start(SDL_Window *w) {
    present_stop();
    // A driver that shows nothing needs nothing to show with.
    if (no_display()) return true;
    renderer = SDL_CreateRenderer(w, -1, 0);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return false;
    texture_format = format_for(w);
    texture = new_texture(PAGE_W, PAGE_H);
    if (texture == nullptr) {
        present_stop();
        return false;
    }
    return true;
}

void present_stop() {
    if (client_texture != nullptr) SDL_DestroyTexture(client_texture);
    client_texture = nullptr;
    client_w = client_h = 0;
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    letterboxed = false;
}

void present_page(const SDL_Surface *page) {
    if (renderer == nullptr || page->w != PAGE_W || page->h != PAGE_H) return;
    if (!upload(texture, page)) return;
    letterbox(true);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);  // the whole output, bars included
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void present_client(const SDL_Surface *client) {
    if (renderer == nullptr) return;
    if (client_texture == nullptr || client_w != client->w || client_h != client->h) {
        if (client_texture != nullptr) SDL_DestroyTexture(client_texture);
        client_texture = new_texture(client->w, client->h);
        client_w = client_texture != nullptr ? client->w : 0;
        client_h = client_texture != nullptr ? client->h : 0;
        if (client_texture == nullptr) return;
    }
    if (!upload(client_texture, client)) return;
    letterbox(false);
    SDL_RenderCopy(renderer, client_texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void present_black() {
    if (renderer == nullptr) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

}  // namespace layer

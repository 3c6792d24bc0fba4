// Showing the visible page in the window, scaled with its 4:3 shape kept; or the client
// area of a framed window as it is.
#include "platform/sdl/layer.h"

namespace {

using layer::PAGE_H;
using layer::PAGE_W;

SDL_Renderer *renderer = nullptr;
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

}  // namespace

namespace layer {

bool present_start(SDL_Window *w) {
    present_stop();
    // A driver that shows nothing needs nothing to show with.
    if (no_display()) return true;
    renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return false;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                PAGE_W, PAGE_H);
    if (texture == nullptr) {
        present_stop();
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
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
    SDL_UpdateTexture(texture, nullptr, page->pixels, page->pitch);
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
        client_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                           SDL_TEXTUREACCESS_STREAMING, client->w, client->h);
        client_w = client_texture != nullptr ? client->w : 0;
        client_h = client_texture != nullptr ? client->h : 0;
        if (client_texture == nullptr) return;
        SDL_SetTextureScaleMode(client_texture, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(client_texture, nullptr, client->pixels, client->pitch);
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

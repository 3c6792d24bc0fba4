/* The least an SDL program does to show a page as the game does: a window
 * full screen at the desktop's size, SDL's software renderer (no GL), one
 * 640 x 480 RGB565 page scaled onto it, presented once. The benchmark sets
 * its time to the first frame beside the game's. Runs until it is ended. */
#include <SDL.h>

#include <stdint.h>

int main(int argc, char **argv)
{
    (void)argc;
    (void)argv;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 1;
    SDL_Window *window = SDL_CreateWindow("first page", 0, 0, mode.w, mode.h,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer *renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    SDL_Texture *page = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                     SDL_TEXTUREACCESS_STREAMING, 640, 480)
                                 : NULL;
    if (!page)
        return 1;
    static uint16_t pixels[480][640];
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            pixels[y][x] = (uint16_t)(((x / 20 + y / 20) % 2) ? 0x7BEF : 0x001F);
    SDL_UpdateTexture(page, NULL, pixels, 640 * 2);
    SDL_RenderSetLogicalSize(renderer, 640, 480);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, page, NULL, NULL);
    SDL_RenderPresent(renderer);
    SDL_Event ev;
    while (SDL_WaitEvent(&ev))
        if (ev.type == SDL_QUIT)
            break;
    SDL_Quit();
    return 0;
}

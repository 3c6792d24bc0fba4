// The display device: its set-up for the full screen and for the window, the
// images of the seven tiles and the background, and the release of it all.
#include "render/display.h"

#include <cstring>

#include "errors/messages.h"

struct IMAGE_FILE {
    const char *file_name;
    LPDIRECTDRAWSURFACE7 *surf;
    int entry;  // index into image_objects
};

// Load order: the background first, then the tiles red to violet.
static const IMAGE_FILE image_files[8] = {
    {"background.bmp", &back_surf, BACKGROUND_IMAGE},
    {"red.bmp", &red_surf, 0},
    {"orange.bmp", &orange_surf, 1},
    {"yellow.bmp", &yellow_surf, 2},
    {"green.bmp", &green_surf, 3},
    {"blue.bmp", &blue_surf, 4},
    {"indigo.bmp", &indigo_surf, 5},
    {"violet.bmp", &violet_surf, 6},
};

// Release order: images (background first), back buffer, primary; the clipper
// and the device after them.
static LPDIRECTDRAWSURFACE7 *const release_order[10] = {
    &back_surf,
    &red_surf,
    &orange_surf,
    &yellow_surf,
    &green_surf,
    &blue_surf,
    &indigo_surf,
    &violet_surf,
    &lpDDSBack,
    &lpDDSPrimary,
};

int init_ddraw(HWND hWnd)
{
    HRESULT hr = DirectDrawCreateEx(NULL, (void **)&lpDD, IID_IDirectDraw7, NULL);
    if (hr != DD_OK) {
        set_error_message(Err_DirectDrawCreate);
        return 0;
    }
    hr = lpDD->SetCooperativeLevel(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
    if (hr != DD_OK) {
        set_error_message(Err_Coop);
        return 0;
    }
    hr = lpDD->SetDisplayMode(640, 480, 16, 0, 0);
    if (hr != DD_OK) {
        set_error_message(Err_DispMode);
        return 0;
    }

    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ddsd.dwBackBufferCount = 1;
    hr = lpDD->CreateSurface(&ddsd, &lpDDSPrimary, NULL);
    if (hr != DD_OK) {
        set_error_message(Err_CreateSurf);
        return 0;
    }

    DDSCAPS2 ddscaps;
    memset(&ddscaps, 0, sizeof(ddscaps));
    ddscaps.dwCaps = DDSCAPS_BACKBUFFER;
    hr = lpDDSPrimary->GetAttachedSurface(&ddscaps, &lpDDSBack);
    if (hr != DD_OK) {
        set_error_message(Err_GetBack);
        return 0;
    }
    return 1;
}

static HRESULT create_window_surfaces()
{
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    HRESULT hr = lpDD->CreateSurface(&ddsd, &lpDDSPrimary, NULL);
    if (hr != DD_OK)
        return hr;

    // Frames are composed at 640 x 480, as in the full screen, and only
    // stretched when shown, so both modes draw the very same frame.
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = 640;
    ddsd.dwHeight = 480;
    return lpDD->CreateSurface(&ddsd, &lpDDSBack, NULL);
}

int init_window_display(HWND hWnd)
{
    HRESULT hr = DirectDrawCreateEx(NULL, (void **)&lpDD, IID_IDirectDraw7, NULL);
    if (hr != DD_OK) {
        set_error_message(Err_DirectDrawCreate);
        return 0;
    }
    // The desktop keeps its mode; the game shares the screen with the others.
    hr = lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL);
    if (hr != DD_OK) {
        set_error_message(Err_Coop);
        return 0;
    }
    if (create_window_surfaces() != DD_OK) {
        set_error_message(Err_CreateSurf);
        return 0;
    }
    // The primary is the whole desktop: the clipper keeps the Blt inside our window.
    hr = lpDD->CreateClipper(0, &lpClipper, NULL);
    if (hr == DD_OK)
        hr = lpClipper->SetHWnd(0, hWnd);
    if (hr == DD_OK)
        hr = lpDDSPrimary->SetClipper(lpClipper);
    if (hr != DD_OK) {
        set_error_message(Err_Clipper);
        return 0;
    }
    return 1;
}

// The loading sequence's copy step: the bitmap's pixels to the surface's (0, 0),
// converted to its format. 0 when the surface gives no device context.
static int copy_bitmap(HBITMAP bit, int width, int height, LPDIRECTDRAWSURFACE7 surf)
{
    HDC hdc;
    if (surf->GetDC(&hdc) != DD_OK)
        return 0;
    HDC bit_dc = CreateCompatibleDC(hdc);
    SelectObject(bit_dc, bit);
    BitBlt(hdc, 0, 0, width, height, bit_dc, 0, 0, SRCCOPY);
    surf->ReleaseDC(hdc);
    DeleteDC(bit_dc);
    return 1;
}

// The bitmap file at its own size, or null: also when its size cannot be read,
// since without a size there is nothing to copy and a blank image is no image.
static HBITMAP load_bitmap(const char *file_name, int *width, int *height)
{
    HBITMAP bit =
        (HBITMAP)LoadImageA(NULL, file_name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    if (bit == NULL)
        return NULL;
    BITMAP bitmap;
    memset(&bitmap, 0, sizeof(bitmap));
    if (GetObjectA(bit, sizeof(bitmap), &bitmap) == 0 || bitmap.bmWidth <= 0 ||
        bitmap.bmHeight <= 0) {
        DeleteObject(bit);
        return NULL;
    }
    *width = bitmap.bmWidth;
    *height = bitmap.bmHeight;
    return bit;
}

LPDIRECTDRAWSURFACE7 bitmap_surface(const char *file_name, RECT *dims)
{
    int surf_width;
    int surf_height;
    HBITMAP bit = load_bitmap(file_name, &surf_width, &surf_height);
    if (bit == NULL)
        return NULL;

    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = (DWORD)surf_width;
    ddsd.dwHeight = (DWORD)surf_height;

    LPDIRECTDRAWSURFACE7 surf = NULL;
    if (lpDD->CreateSurface(&ddsd, &surf, NULL) != DD_OK) {
        DeleteObject(bit);
        return NULL;
    }

    // Same reasoning: a surface we cannot fill would show garbage, so it counts as a failed load.
    if (!copy_bitmap(bit, surf_width, surf_height, surf)) {
        surf->Release();
        DeleteObject(bit);
        return NULL;
    }

    if (dims != NULL) {
        dims->left = 0;
        dims->top = 0;
        dims->right = surf_width;
        dims->bottom = surf_height;
    }
    DeleteObject(bit);
    return surf;
}

int load_images()
{
    for (const IMAGE_FILE &file : image_files) {
        RECT dims;
        *file.surf = bitmap_surface(file.file_name, &dims);
        if (*file.surf == NULL) {
            set_error_message(Err_LoadImage);
            return 0;
        }
        IMAGE_OBJECTS &image = image_objects[file.entry];
        image.surf = *file.surf;
        image.blit_flags = DDBLTFAST_WAIT;
        image.width = (unsigned short)(dims.right & 0xFFFF);
        image.height = (unsigned short)(dims.bottom & 0xFFFF);
    }
    return 1;
}

void copy_images_again()
{
    for (const IMAGE_FILE &file : image_files) {
        if (*file.surf == NULL)
            continue;
        int width;
        int height;
        HBITMAP bit = load_bitmap(file.file_name, &width, &height);
        // A file that can no longer be read leaves its surface as restored: play goes on.
        if (bit == NULL)
            continue;
        copy_bitmap(bit, width, height, *file.surf);
        DeleteObject(bit);
    }
}

void release_display()
{
    for (LPDIRECTDRAWSURFACE7 *surf : release_order) {
        if (*surf != NULL) {
            (*surf)->Release();
            *surf = NULL;
        }
    }
    // The window's clipper goes with the primary it was set on.
    if (lpClipper != NULL) {
        lpClipper->Release();
        lpClipper = NULL;
    }
    // Last: releasing the device gives the display back.
    if (lpDD != NULL) {
        lpDD->Release();
        lpDD = NULL;
    }
}

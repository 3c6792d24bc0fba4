// The window's pixels sent to the X server through one small buffer: each changed
// rectangle is scaled a band of rows at a time and put with XShmPutImage (or XPutImage
// where shared memory cannot be had: a remote display, no MIT-SHM), and the bars are
// filled by the server. Xlib and its shared-memory extension are loaded at run time,
// as SDL loads them, so the program does not link them; their own headers give the
// types and the calls' shapes.
#include "platform/desktop/x11_present.h"

#include "platform/desktop/bands.h"
#include "platform/desktop/state.h"
#include "platform/desktop/window_system.h"
#include "platform/desktop/x11_library.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace {

// Each call through a pointer of the same type as Xlib's own declaration; two of its
// names are macros too, so those members are named otherwise.
struct Xlib {
    decltype(&XGetWindowAttributes) GetWindowAttributes;
    decltype(&XListPixmapFormats) ListPixmapFormats;
    decltype(&XFree) Free;
    decltype(&XImageByteOrder) ServerByteOrder;
    decltype(&XInitImage) InitImage;
    decltype(&XCreateGC) CreateGC;
    decltype(&XFreeGC) FreeGC;
    decltype(&XSetForeground) SetForeground;
    decltype(&XFillRectangles) FillRectangles;
    decltype(&XPutImage) PutImage;
    decltype(&XSync) Sync;
    decltype(&XFlush) Flush;
    decltype(&XDisplayString) NameOfDisplay;
    decltype(&XSetErrorHandler) SetErrorHandler;
};
struct Xext {
    decltype(&XShmQueryExtension) ShmQueryExtension;
    decltype(&XShmAttach) ShmAttach;
    decltype(&XShmDetach) ShmDetach;
    decltype(&XShmPutImage) ShmPutImage;
};

// Two halves: the server copies one while the next band is scaled into the other.
constexpr size_t SLOT_BYTES = 256 * 1024;
constexpr int SLOTS = 2;
// Without shared memory Xlib has copied the band out by the time the put returns.
alignas(16) uint8_t plain_buffer[SLOT_BYTES];

// x, xe: Xlib's and Xext's calls, loaded at each start.
#define X11_PRESENT_STATE(X)         \
    X(Xlib, x, , {})                 \
    X(Xext, xe, , {})                \
    X(Display *, display, , nullptr) \
    X(Window, window, , 0)           \
    X(GC, gc, , nullptr)             \
    X(XImage, image, , {})           \
    X(int, pixel_bytes, , 0)         \
    X(XShmSegmentInfo, shm, , {})    \
    X(bool, shm_on, , false)         \
    X(bool, slot_busy, [SLOTS], {})  \
    X(int, next_slot, , 0)           \
    X(uint32_t, fill_pixel, , 0)     \
    X(bool, attach_failed, , false)
X11_PRESENT_STATE(STATE_DEFINE)

bool load_xlib()
{
    void *const lib = layer::x11_library();
    return layer::x11_function(lib, "XGetWindowAttributes", &x.GetWindowAttributes) &&
           layer::x11_function(lib, "XListPixmapFormats", &x.ListPixmapFormats) &&
           layer::x11_function(lib, "XFree", &x.Free) &&
           layer::x11_function(lib, "XImageByteOrder", &x.ServerByteOrder) &&
           layer::x11_function(lib, "XInitImage", &x.InitImage) &&
           layer::x11_function(lib, "XCreateGC", &x.CreateGC) &&
           layer::x11_function(lib, "XFreeGC", &x.FreeGC) &&
           layer::x11_function(lib, "XSetForeground", &x.SetForeground) &&
           layer::x11_function(lib, "XFillRectangles", &x.FillRectangles) &&
           layer::x11_function(lib, "XPutImage", &x.PutImage) &&
           layer::x11_function(lib, "XSync", &x.Sync) &&
           layer::x11_function(lib, "XFlush", &x.Flush) &&
           layer::x11_function(lib, "XDisplayString", &x.NameOfDisplay) &&
           layer::x11_function(lib, "XSetErrorHandler", &x.SetErrorHandler);
}

bool load_xext()
{
    void *const lib = layer::xext_library();
    return layer::x11_function(lib, "XShmQueryExtension", &xe.ShmQueryExtension) &&
           layer::x11_function(lib, "XShmAttach", &xe.ShmAttach) &&
           layer::x11_function(lib, "XShmDetach", &xe.ShmDetach) &&
           layer::x11_function(lib, "XShmPutImage", &xe.ShmPutImage);
}

// How the server lays out pixels of the window's depth: bits a pixel, or 0.
int bits_for_depth(int depth)
{
    int n = 0;
    XPixmapFormatValues *formats = x.ListPixmapFormats(display, &n);
    int bits = 0;
    for (int i = 0; i < n; i++)
        if (formats[i].depth == depth)
            bits = formats[i].bits_per_pixel;
    if (formats != nullptr)
        x.Free(formats);
    return bits;
}

// The image that describes one band to Xlib; its size is set at each put.
bool make_image(const XWindowAttributes &a, int bits, uint32_t *format)
{
    const Visual *v = a.visual;
    // Pixels made of the masks' fields: what SDL's framebuffer would be written in too.
    // (Xvfb's default visual is DirectColor, whose colormap runs straight.)
    const bool fields = v != nullptr && (v->c_class == TrueColor || v->c_class == DirectColor);
    if (!fields || (bits != 16 && bits != 32))
        return false;
    *format = SDL_MasksToPixelFormatEnum(
        bits, (Uint32)v->red_mask, (Uint32)v->green_mask, (Uint32)v->blue_mask, 0);
    if (*format == SDL_PIXELFORMAT_UNKNOWN)
        return false;
    image = XImage{};
    image.width = image.height = 1;
    image.format = ZPixmap;
    image.data = (char *)plain_buffer;
    image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = image.bitmap_pad = 32;
    image.bitmap_bit_order = image.byte_order;
    image.depth = a.depth;
    image.bits_per_pixel = bits;
    image.bytes_per_line = pixels::band_pitch(1, bits / 8);
    image.red_mask = v->red_mask;
    image.green_mask = v->green_mask;
    image.blue_mask = v->blue_mask;
    pixel_bytes = bits / 8;
    return x.InitImage(&image) != 0;
}

int note_attach_error(Display *, XErrorEvent *)
{
    attach_failed = true;
    return 0;
}

// Shared memory only where the server is on this machine and reads pixels our way.
bool start_shm()
{
    if (!load_xext() || !xe.ShmQueryExtension(display))
        return false;
    const char *name = x.NameOfDisplay(display);
    const bool local = name != nullptr && (name[0] == ':' || strncmp(name, "unix:", 5) == 0);
    if (!local || x.ServerByteOrder(display) != image.byte_order)
        return false;
    shm = XShmSegmentInfo{};
    shm.shmid = shmget(IPC_PRIVATE, SLOT_BYTES * SLOTS, IPC_CREAT | 0600);
    if (shm.shmid < 0)
        return false;
    void *at = shmat(shm.shmid, nullptr, 0);
    if (at == (void *)-1) {
        shmctl(shm.shmid, IPC_RMID, nullptr);
        return false;
    }
    shm.shmaddr = (char *)at;
    image.obdata = reinterpret_cast<XPointer>(&shm);  // where XShmPutImage finds the segment
    attach_failed = false;
    const XErrorHandler before = x.SetErrorHandler(note_attach_error);
    const bool attached = xe.ShmAttach(display, &shm) != 0;
    x.Sync(display, False);
    x.SetErrorHandler(before);
    // Gone from the system's list now; it lasts while the two of us have it attached.
    shmctl(shm.shmid, IPC_RMID, nullptr);
    if (!attached || attach_failed) {
        shmdt(shm.shmaddr);
        shm = XShmSegmentInfo{};
        return false;
    }
    return true;
}

// A slot of the buffer that the server has done reading.
uint8_t *free_slot()
{
    if (!shm_on)
        return plain_buffer;
    if (slot_busy[next_slot]) {
        x.Sync(display, False);
        for (bool &b : slot_busy)
            b = false;
    }
    return (uint8_t *)shm.shmaddr + (size_t)next_slot * SLOT_BYTES;
}

void put_band(uint8_t *pixels, pixels::Rect band)
{
    image.width = band.w;
    image.height = band.h;
    image.bytes_per_line = pixels::band_pitch(band.w, pixel_bytes);
    image.data = (char *)pixels;
    if (!shm_on) {
        x.PutImage(
            display, window, gc, &image, 0, 0, band.x, band.y, (unsigned)band.w, (unsigned)band.h);
        return;
    }
    xe.ShmPutImage(
        display, window, gc, &image, 0, 0, band.x, band.y, (unsigned)band.w, (unsigned)band.h, 0);
    x.Flush(display);
    slot_busy[next_slot] = true;
    next_slot = (next_slot + 1) % SLOTS;
}

}  // namespace

namespace layer {

bool x11_start(SDL_Window *w, uint32_t *format)
{
    x11_stop();
    void *connection = nullptr;
    if (!x11_window_of(w, &connection, &window) || !load_xlib()) {
        x11_stop();
        return false;
    }
    display = static_cast<Display *>(connection);
    XWindowAttributes a{};
    if (x.GetWindowAttributes(display, window, &a) == 0 ||
        !make_image(a, bits_for_depth(a.depth), format)) {
        x11_stop();
        return false;
    }
    gc = x.CreateGC(display, window, 0, nullptr);
    if (gc == nullptr) {
        x11_stop();
        return false;
    }
    shm_on = start_shm();
    return true;
}

void x11_stop()
{
    if (display != nullptr) {
        if (shm_on) {
            xe.ShmDetach(display, &shm);
            x.Sync(display, False);
            shmdt(shm.shmaddr);
        }
        if (gc != nullptr)
            x.FreeGC(display, gc);
        x.Flush(display);
    }
    display = nullptr;
    window = 0;
    gc = nullptr;
    shm = XShmSegmentInfo{};
    shm_on = false;
    image.obdata = nullptr;
    for (bool &b : slot_busy)
        b = false;
    next_slot = 0;
    fill_pixel = 0;
}

void x11_draw(pixels::Rect d, pixels::Rect part, const pixels::Image *src, pixels::Rect s,
              const pixels::ScreenFormat *format)
{
    if (display == nullptr)
        return;
    const BandSink to{[](void *) { return free_slot(); },
                      [](void *, uint8_t *pixels, pixels::Rect band) { put_band(pixels, band); },
                      nullptr,
                      pixel_bytes,
                      SLOT_BYTES};
    scale_in_bands(to, d, part, src, s, format);
}

void x11_fill(const pixels::Rect *rects, int n, uint32_t pixel)
{
    if (display == nullptr || n <= 0)
        return;
    if (pixel != fill_pixel)
        x.SetForeground(display, gc, pixel);
    fill_pixel = pixel;
    XRectangle r[8];
    int m = 0;
    for (int i = 0; i < n && m < 8; i++)
        if (rects[i].w > 0 && rects[i].h > 0)
            r[m++] = XRectangle{(short)rects[i].x,
                                (short)rects[i].y,
                                (unsigned short)rects[i].w,
                                (unsigned short)rects[i].h};
    if (m > 0)
        x.FillRectangles(display, window, gc, r, m);
}

void x11_send()
{
    if (display != nullptr)
        x.Flush(display);
}

}  // namespace layer

namespace desktop {

STATE_OF_FILE(x11_present, X11_PRESENT_STATE)

}  // namespace desktop

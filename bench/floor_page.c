/* The floor the game's first frame and memory are set beside: the least an
 * Xlib program does to show the game's page as the game shows it.
 *   floor_page [--plain] [BITMAP]
 * Maps one window the size of the screen (override-redirect with no window
 * manager; with one, asking for full screen before the map, so it is never
 * reshaped), and on each expose draws the 640 x 480 page letterboxed into the
 * largest 4:3 rectangle, nearest neighbour, the bars left to the window's
 * black background. The page is the game's own background bitmap (BITMAP,
 * by default background.bmp in the working folder) through the 16-bit
 * display's colours; a flat grey page of the same size where it cannot be
 * read. Scaled a band of rows at a time (through MIT-SHM where the server has
 * it) into a pixmap of the server's before the map, so no screen-sized buffer
 * is held here and each expose is one copy of the whole page: the first
 * drawing seen is the whole frame. With --plain, the plainest program of all:
 * no extension, the page scaled into one image of its whole size before the
 * map, and put into the window once (XPutImage) at the first expose. Runs until it is
 * ended. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

enum { PAGE_W = 640, PAGE_H = 480, BAND_ROWS = 64 };

static uint32_t page[PAGE_H][PAGE_W]; /* 0x00RRGGBB */

static uint32_t through_rgb565(unsigned r, unsigned g, unsigned b)
{
    r >>= 3, g >>= 2, b >>= 3;
    r = (r << 3) | (r >> 2), g = (g << 2) | (g >> 4), b = (b << 3) | (b >> 2);
    return (uint32_t)(r << 16 | g << 8 | b);
}

/* An uncompressed 24-bit 640 x 480 bitmap, either row order; 0 if it is not one. */
static int load_page(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return 0;
    unsigned char head[54];
    int ok = fread(head, 1, sizeof head, f) == sizeof head && head[0] == 'B' && head[1] == 'M';
    uint32_t offset = 0;
    int32_t width = 0, height = 0;
    if (ok) {
        memcpy(&offset, head + 10, 4);
        memcpy(&width, head + 18, 4);
        memcpy(&height, head + 22, 4);
        ok = width == PAGE_W && (height == PAGE_H || height == -PAGE_H) && head[28] == 24 &&
             head[30] == 0 && fseek(f, (long)offset, SEEK_SET) == 0;
    }
    unsigned char row[PAGE_W * 3];
    for (int r = 0; ok && r < PAGE_H; r++) {
        ok = fread(row, 1, sizeof row, f) == sizeof row;
        int y = height > 0 ? PAGE_H - 1 - r : r;
        for (int x = 0; ok && x < PAGE_W; x++)
            page[y][x] = through_rgb565(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
    fclose(f);
    return ok;
}

static void flat_page(void)
{
    for (int y = 0; y < PAGE_H; y++)
        for (int x = 0; x < PAGE_W; x++)
            page[y][x] = through_rgb565(128, 128, 128);
}

static int window_manager_runs(Display *dpy, Window root)
{
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    int found =
        XGetWindowProperty(
            dpy, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        count == 1;
    if (data)
        XFree(data);
    return found;
}

struct Band {
    int rows;
    XImage *img;
    XShmSegmentInfo shm;
    int shared;
};

static int make_band(Display *dpy, Visual *visual, int depth, int width, int rows, int shm,
                     struct Band *b)
{
    memset(b, 0, sizeof *b);
    b->rows = rows;
    if (shm && XShmQueryExtension(dpy)) {
        b->img = XShmCreateImage(
            dpy, visual, (unsigned)depth, ZPixmap, NULL, &b->shm, (unsigned)width, (unsigned)rows);
        if (b->img) {
            b->shm.shmid = shmget(
                IPC_PRIVATE, (size_t)b->img->bytes_per_line * (size_t)rows, IPC_CREAT | 0600);
            b->shm.shmaddr = b->img->data = b->shm.shmid < 0 ? NULL : shmat(b->shm.shmid, NULL, 0);
            b->shm.readOnly = False;
            if (b->img->data != NULL && b->img->data != (char *)-1 && XShmAttach(dpy, &b->shm)) {
                XSync(dpy, False);
                shmctl(b->shm.shmid, IPC_RMID, NULL); /* gone with the last detach */
                b->shared = 1;
                return 1;
            }
            XDestroyImage(b->img);
        }
    }
    b->img = XCreateImage(
        dpy, visual, (unsigned)depth, ZPixmap, 0, NULL, (unsigned)width, (unsigned)rows, 32, 0);
    if (!b->img)
        return 0;
    b->img->data = malloc((size_t)b->img->bytes_per_line * (size_t)rows);
    return b->img->data != NULL;
}

/* Rows top.. of the page scaled to w x h, into the band's first rows. */
static void scale_rows(struct Band *b, int top, int rows, int w, int h)
{
    const int shift_r = __builtin_ctzl(b->img->red_mask),
              shift_g = __builtin_ctzl(b->img->green_mask),
              shift_b = __builtin_ctzl(b->img->blue_mask);
    for (int r = 0; r < rows; r++) {
        const uint32_t *src = page[(long)(top + r) * PAGE_H / h];
        uint32_t *dst = (uint32_t *)(b->img->data + (long)r * b->img->bytes_per_line);
        for (int x = 0; x < w; x++) {
            uint32_t p = src[(long)x * PAGE_W / w];
            dst[x] =
                (p >> 16 & 0xFF) << shift_r | (p >> 8 & 0xFF) << shift_g | (p & 0xFF) << shift_b;
        }
    }
}

static void put_rows(Display *dpy, Drawable to, GC gc, struct Band *b, int x, int y, int w,
                     int rows)
{
    if (b->shared)
        XShmPutImage(dpy, to, gc, b->img, 0, 0, x, y, (unsigned)w, (unsigned)rows, False);
    else
        XPutImage(dpy, to, gc, b->img, 0, 0, x, y, (unsigned)w, (unsigned)rows);
}

/* The page scaled to w x h into the drawable at (x0, y0), a band at a time. */
static void draw_page(Display *dpy, Drawable to, GC gc, struct Band *b, int x0, int y0, int w,
                      int h)
{
    for (int top = 0; top < h; top += b->rows) {
        int rows = h - top < b->rows ? h - top : b->rows;
        scale_rows(b, top, rows, w, h);
        put_rows(dpy, to, gc, b, x0, y0 + top, w, rows);
        XSync(dpy, False); /* the band's memory is written again next */
    }
}

int main(int argc, char **argv)
{
    int plain = argc > 1 && strcmp(argv[1], "--plain") == 0;
    if (plain)
        argv++, argc--;
    if (!load_page(argc > 1 ? argv[1] : "background.bmp"))
        flat_page();
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "floor_page: no X display\n");
        return 1;
    }
    int screen = DefaultScreen(dpy);
    Window root = RootWindow(dpy, screen);
    Visual *visual = DefaultVisual(dpy, screen);
    int depth = DefaultDepth(dpy, screen);
    if (visual->class != TrueColor || depth < 24) {
        fprintf(stderr, "floor_page: needs a 24-bit true-colour screen\n");
        return 1;
    }
    int sw = DisplayWidth(dpy, screen), sh = DisplayHeight(dpy, screen);
    int w = sw, h = sh;
    if (w * 3 > h * 4)
        w = h * 4 / 3;
    else
        h = w * 3 / 4;

    int managed = window_manager_runs(dpy, root);
    XSetWindowAttributes attrs;
    attrs.background_pixel = BlackPixel(dpy, screen);
    attrs.override_redirect = managed ? False : True;
    attrs.event_mask = ExposureMask;
    Window win = XCreateWindow(dpy,
                               root,
                               0,
                               0,
                               (unsigned)sw,
                               (unsigned)sh,
                               0,
                               CopyFromParent,
                               InputOutput,
                               CopyFromParent,
                               CWBackPixel | CWOverrideRedirect | CWEventMask,
                               &attrs);
    XStoreName(dpy, win, "floor page");
    if (managed) {
        Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
        Atom full = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);
        XChangeProperty(dpy, win, state, XA_ATOM, 32, PropModeReplace, (unsigned char *)&full, 1);
    }
    GC gc = XCreateGC(dpy, win, 0, NULL);
    struct Band band;
    /* The plain floor's one image is the whole page, in its own memory: one
     * plain put shows all of it. */
    if (!make_band(dpy, visual, depth, w, plain ? h : BAND_ROWS, !plain, &band)) {
        fprintf(stderr, "floor_page: no image\n");
        return 1;
    }
    Pixmap scaled = 0;
    if (plain) {
        scale_rows(&band, 0, h, w, h);
    } else {
        scaled = XCreatePixmap(dpy, win, (unsigned)w, (unsigned)h, (unsigned)depth);
        draw_page(dpy, scaled, gc, &band, 0, 0, w, h);
    }
    XMapWindow(dpy, win);
    int drawn = 0;
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (plain && ev.type == Expose && !drawn) {
            drawn = 1;
            put_rows(dpy, win, gc, &band, (sw - w) / 2, (sh - h) / 2, w, h);
            XFlush(dpy);
        }
        /* One draw for a run of exposes. */
        if (!plain && ev.type == Expose && ev.xexpose.count == 0) {
            XWindowAttributes now;
            XGetWindowAttributes(dpy, win, &now);
            XCopyArea(dpy,
                      scaled,
                      win,
                      gc,
                      0,
                      0,
                      (unsigned)w,
                      (unsigned)h,
                      (now.width - w) / 2,
                      (now.height - h) / 2);
        }
    }
}

/* What the real-window tests need of the X server beyond xdotool:
 *   xhelper shot [WINDOW]   the root window (or WINDOW) as a binary PPM on stdout
 *   xhelper find NAME       every viewable window named NAME: "id x y width height"
 *   xhelper close WINDOW    a close request from the window system (WM_DELETE_WINDOW)
 *   xhelper prop WINDOW NAME  the 32-bit values of property NAME, one a line
 *                           (none when it is not set); WINDOW may be "root"
 *   xhelper paint RRGGBB    the root window's background in that colour, drawn now,
 *                           so that whatever a window leaves undrawn shows it
 *   xhelper cover X Y W H RRGGBB  a window of that colour over the screen there;
 *                           "shown" on stdout once it is, gone when stdin closes
 * DISPLAY says which server. A window is given as a number (0x... or decimal).
 * `xdotool windowclose` destroys the window outright, which breaks the
 * client's X connection instead of asking it to close. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int shift_of(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

static int bits_of(unsigned long mask)
{
    int bits = 0;
    for (; mask; mask >>= 1)
        bits += (int)(mask & 1);
    return bits;
}

static unsigned char channel(unsigned long pixel, unsigned long mask)
{
    unsigned long v = (pixel & mask) >> shift_of(mask);
    int bits = bits_of(mask);
    if (bits == 0)
        return 0;
    if (bits >= 8)
        return (unsigned char)(v >> (bits - 8));
    return (unsigned char)((v * 255 + ((1ul << bits) - 1) / 2) / ((1ul << bits) - 1));
}

static int shot(Display *dpy, Window win)
{
    XWindowAttributes attr;
    if (!XGetWindowAttributes(dpy, win, &attr)) {
        fprintf(stderr, "xhelper: no window 0x%lx\n", win);
        return 1;
    }
    XImage *img =
        XGetImage(dpy, win, 0, 0, (unsigned)attr.width, (unsigned)attr.height, AllPlanes, ZPixmap);
    if (!img) {
        fprintf(stderr, "xhelper: cannot read window 0x%lx\n", win);
        return 1;
    }
    unsigned long rm = img->red_mask ? img->red_mask : attr.visual->red_mask;
    unsigned long gm = img->green_mask ? img->green_mask : attr.visual->green_mask;
    unsigned long bm = img->blue_mask ? img->blue_mask : attr.visual->blue_mask;
    printf("P6\n%d %d\n255\n", attr.width, attr.height);
    unsigned char *row = malloc((size_t)attr.width * 3);
    if (!row) {
        XDestroyImage(img);
        return 1;
    }
    for (int y = 0; y < attr.height; y++) {
        for (int x = 0; x < attr.width; x++) {
            unsigned long p = XGetPixel(img, x, y);
            row[3 * x] = channel(p, rm);
            row[3 * x + 1] = channel(p, gm);
            row[3 * x + 2] = channel(p, bm);
        }
        fwrite(row, 3, (size_t)attr.width, stdout);
    }
    free(row);
    XDestroyImage(img);
    return fflush(stdout) == 0 ? 0 : 1;
}

static int name_is(Display *dpy, Window w, const char *name)
{
    int same = 0;
    XTextProperty prop;
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom net_name = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    if (XGetWindowProperty(
            dpy, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        same = type == utf8 && strlen(name) == count && memcmp(data, name, count) == 0;
        XFree(data);
        if (same)
            return 1;
    }
    if (XGetWMName(dpy, w, &prop) && prop.value) {
        same = prop.nitems == strlen(name) && memcmp(prop.value, name, prop.nitems) == 0;
        XFree(prop.value);
    }
    return same;
}

/* A window manager makes and drops windows of its own while the tree is walked:
 * one gone by the time it is asked about is skipped, not fatal. */
static int skip_gone(Display *dpy, XErrorEvent *e)
{
    (void)dpy;
    if (e->error_code == BadWindow || e->error_code == BadMatch || e->error_code == BadDrawable)
        return 0;
    fprintf(stderr, "xhelper: X error %d\n", e->error_code);
    exit(1);
}

static void find_in(Display *dpy, Window root, Window w, const char *name)
{
    XWindowAttributes attr;
    if (XGetWindowAttributes(dpy, w, &attr) && attr.map_state == IsViewable && w != root &&
        name_is(dpy, w, name)) {
        int x, y;
        Window child;
        XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &child);
        printf("0x%lx %d %d %d %d\n", w, x, y, attr.width, attr.height);
    }
    Window parent, *children = NULL;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n))
        return;
    for (unsigned int i = 0; i < n; i++)
        find_in(dpy, root, children[i], name);
    if (children)
        XFree(children);
}

static int close_window(Display *dpy, Window win)
{
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(dpy, win, False, NoEventMask, &ev)) {
        fprintf(stderr, "xhelper: cannot send to 0x%lx\n", win);
        return 1;
    }
    XSync(dpy, False);
    return 0;
}

static int print_property(Display *dpy, Window win, const char *name)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    if (XGetWindowProperty(dpy,
                           win,
                           XInternAtom(dpy, name, False),
                           0,
                           1L << 20,
                           False,
                           AnyPropertyType,
                           &type,
                           &format,
                           &count,
                           &after,
                           &data) != Success) {
        fprintf(stderr, "xhelper: cannot read %s of 0x%lx\n", name, win);
        return 1;
    }
    /* Xlib hands 32-bit values over as longs. */
    if (data && format == 32)
        for (unsigned long i = 0; i < count; i++)
            printf("%lu\n", ((unsigned long *)data)[i] & 0xFFFFFFFFul);
    if (data)
        XFree(data);
    return fflush(stdout) == 0 ? 0 : 1;
}

static unsigned long colour_of(Display *dpy, const char *hex)
{
    const unsigned long rgb = strtoul(hex, NULL, 16);
    XColor c;
    c.red = (unsigned short)(((rgb >> 16) & 0xFF) * 257);
    c.green = (unsigned short)(((rgb >> 8) & 0xFF) * 257);
    c.blue = (unsigned short)((rgb & 0xFF) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &c))
        return BlackPixel(dpy, DefaultScreen(dpy));
    return c.pixel;
}

static int paint_root(Display *dpy, const char *hex)
{
    Window root = DefaultRootWindow(dpy);
    XSetWindowBackground(dpy, root, colour_of(dpy, hex));
    XClearWindow(dpy, root);
    XSync(dpy, False);
    return 0;
}

/* Override-redirect, so that no window manager moves it; the program under it gets
 * an expose for what it uncovers when it goes. */
static int cover(Display *dpy, char **argv)
{
    XSetWindowAttributes a;
    a.override_redirect = True;
    a.background_pixel = colour_of(dpy, argv[4]);
    Window w = XCreateWindow(dpy,
                             DefaultRootWindow(dpy),
                             atoi(argv[0]),
                             atoi(argv[1]),
                             (unsigned)atoi(argv[2]),
                             (unsigned)atoi(argv[3]),
                             0,
                             CopyFromParent,
                             InputOutput,
                             CopyFromParent,
                             CWOverrideRedirect | CWBackPixel,
                             &a);
    XSelectInput(dpy, w, ExposureMask);
    XMapRaised(dpy, w);
    XEvent ev;
    do
        XNextEvent(dpy, &ev);
    while (ev.type != Expose);
    XClearWindow(dpy, w);
    XSync(dpy, False);
    printf("shown\n");
    fflush(stdout);
    while (getchar() != EOF) {
    }
    XDestroyWindow(dpy, w);
    XSync(dpy, False);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr,
                "usage: xhelper shot [WINDOW] | find NAME | close WINDOW | "
                "prop WINDOW NAME | paint RRGGBB | cover X Y W H RRGGBB\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xhelper: cannot open the display\n");
        return 1;
    }
    int rc = 2;
    if (strcmp(argv[1], "shot") == 0) {
        rc = shot(dpy, argc > 2 ? (Window)strtoul(argv[2], NULL, 0) : DefaultRootWindow(dpy));
    } else if (strcmp(argv[1], "find") == 0 && argc == 3) {
        Window root = DefaultRootWindow(dpy);
        XSetErrorHandler(skip_gone);
        find_in(dpy, root, root, argv[2]);
        rc = 0;
    } else if (strcmp(argv[1], "close") == 0 && argc == 3) {
        rc = close_window(dpy, (Window)strtoul(argv[2], NULL, 0));
    } else if (strcmp(argv[1], "prop") == 0 && argc == 4) {
        Window win = strcmp(argv[2], "root") == 0 ? DefaultRootWindow(dpy)
                                                  : (Window)strtoul(argv[2], NULL, 0);
        rc = print_property(dpy, win, argv[3]);
    } else if (strcmp(argv[1], "paint") == 0 && argc == 3) {
        rc = paint_root(dpy, argv[2]);
    } else if (strcmp(argv[1], "cover") == 0 && argc == 7) {
        rc = cover(dpy, argv + 2);
    } else {
        fprintf(stderr, "xhelper: unknown command %s\n", argv[1]);
    }
    XCloseDisplay(dpy);
    return rc;
}

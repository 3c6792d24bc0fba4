/* How long a program takes from its exec to its first visible frame:
 *   first_frame TIMEOUT_MS PROGRAM [ARGUMENT...]
 * Runs the program on the X server DISPLAY names and watches the screen
 * through the damage extension; the first drawing after which the screen
 * shows something other than black and other than what it showed before is
 * the frame. Prints the milliseconds and the program's peak resident memory
 * then (kB, VmHWM, after SETTLE_MS more for what it does just after its
 * frame), ends the program (by its pid) and exits 0; exits 1 if the program
 * ends first or the time runs out. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { ROWS = 9, SETTLE_MS = 300 };

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* A few rows across the whole screen, each folded into a sum that any
 * change of a pixel is likely to change, and whether any pixel is not black. */
struct Sample {
    unsigned long sums[ROWS];
    int lit;
};

static int take_sample(Display *dpy, Window root, int width, int height, struct Sample *s)
{
    memset(s, 0, sizeof *s);
    for (int r = 0; r < ROWS; r++) {
        int y = (int)((long)height * (2 * r + 1) / (2 * ROWS));
        XImage *img = XGetImage(dpy, root, 0, y, (unsigned)width, 1, AllPlanes, ZPixmap);
        if (!img)
            return 0;
        unsigned long colour = img->red_mask | img->green_mask | img->blue_mask;
        for (int x = 0; x < width; x++) {
            unsigned long p = XGetPixel(img, x, 0) & colour;
            s->sums[r] = s->sums[r] * 31 + p;
            s->lit |= p != 0;
        }
        XDestroyImage(img);
    }
    return 1;
}

static long peak_kb(pid_t pid)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    long kb = -1;
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kb = atol(line + 6);
    if (f)
        fclose(f);
    return kb;
}

static void end_program(pid_t pid)
{
    kill(pid, SIGTERM);
    struct timespec tick = {0, 10000000};
    for (int i = 0; i < 500; i++) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        nanosleep(&tick, NULL);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: first_frame TIMEOUT_MS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    double timeout_ms = atof(argv[1]);
    Display *dpy = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!dpy || !XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "first_frame: no X display with the damage extension\n");
        return 1;
    }
    Window root = DefaultRootWindow(dpy);
    int width = DisplayWidth(dpy, DefaultScreen(dpy)),
        height = DisplayHeight(dpy, DefaultScreen(dpy));
    /* A program run just before may still show for a moment. */
    struct Sample before, seen;
    struct timespec tick = {0, 10000000};
    for (int i = 0; i < 500; i++) {
        if (!take_sample(dpy, root, width, height, &before))
            return 1;
        if (!before.lit)
            break;
        nanosleep(&tick, NULL);
    }
    /* The root's own damage, and each new top-level window's, in case the
     * root's leaves out what its children draw. */
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XDamageCreate(dpy, root, XDamageReportNonEmpty);
    XSync(dpy, False);

    double start_ms = now_ms();
    pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify) {
                XDamageCreate(dpy, ev.xmap.window, XDamageReportNonEmpty);
            } else if (ev.type == damage_event + XDamageNotify) {
                XDamageSubtract(dpy, ((XDamageNotifyEvent *)&ev)->damage, None, None);
                if (take_sample(dpy, root, width, height, &seen) && seen.lit &&
                    memcmp(seen.sums, before.sums, sizeof seen.sums) != 0) {
                    double frame_ms = now_ms() - start_ms;
                    struct timespec settle = {0, SETTLE_MS * 1000000L};
                    nanosleep(&settle, NULL);
                    printf("%.1f %ld\n", frame_ms, peak_kb(pid));
                    fflush(stdout);
                    end_program(pid);
                    return 0;
                }
            }
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "first_frame: %s ended before its first frame\n", argv[2]);
            return 1;
        }
        if (now_ms() - start_ms > timeout_ms) {
            fprintf(stderr, "first_frame: no frame from %s within %.0f ms\n", argv[2], timeout_ms);
            end_program(pid);
            return 1;
        }
        struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, 5);
    }
}

/* Keys for the benchmark, through the XTEST extension of the X server that
 * DISPLAY names, to whatever window has the focus there:
 *   xkeys tap DELAY_MS KEY...          each KEY once, DELAY_MS apart
 *   xkeys repeat COUNT DELAY_MS KEY    one KEY COUNT times
 *   xkeys flood COUNT FLIP_LOG KEY     KEY COUNT times, in bursts that wait for
 *                                      the game's flips to catch up (a fixed
 *                                      pace where the log does not grow)
 *   xkeys latency COUNT FLIP_LOG KEY   COUNT times: the milliseconds from the
 *                                      key to the next line of the flip log
 * A KEY is an X key name, with modifiers before it joined by "+" (alt+Return).
 * For latency each key goes out in the quiet part of a fall period (after a
 * timed step's flip, at most GAPS of them, GAP_MS apart), so the flip that
 * follows it is its own; it prints one figure a line, "lost" for a key with
 * no flip within a second. libXtst is opened at run time: xdotool brings it,
 * its headers need not be there. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum { MAX_PARTS = 4, BURST = 50, GAPS = 7, GAP_MS = 70 };

typedef int (*FakeKeyFn)(Display *, unsigned int, int, unsigned long);
static FakeKeyFn fake_key;
static Display *dpy;

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void sleep_ms(double ms)
{
    if (ms <= 0)
        return;
    struct timespec t = {(time_t)(ms / 1000),
                         (long)((ms - (double)(time_t)(ms / 1000) * 1000) * 1e6)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static KeySym named(const char *part)
{
    if (strcmp(part, "alt") == 0)
        return XK_Alt_L;
    if (strcmp(part, "ctrl") == 0)
        return XK_Control_L;
    if (strcmp(part, "shift") == 0)
        return XK_Shift_L;
    return XStringToKeysym(part);
}

/* The key codes of a KEY, modifiers first; their count, 0 if one is unknown. */
static int codes_of(const char *key, unsigned codes[MAX_PARTS])
{
    char buf[128];
    snprintf(buf, sizeof buf, "%s", key);
    int n = 0;
    for (char *save = NULL, *part = strtok_r(buf, "+", &save); part;
         part = strtok_r(NULL, "+", &save)) {
        KeySym sym = named(part);
        KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
        if (code == 0 || n == MAX_PARTS) {
            fprintf(stderr, "xkeys: no key %s\n", part);
            return 0;
        }
        codes[n++] = code;
    }
    return n;
}

static void press(const unsigned *codes, int n)
{
    for (int i = 0; i < n; i++)
        fake_key(dpy, codes[i], True, CurrentTime);
    for (int i = n - 1; i >= 0; i--)
        fake_key(dpy, codes[i], False, CurrentTime);
    XSync(dpy, False);
}

/* The flip log, watched for growth. */
struct Log {
    int fd, watch_fd;
    off_t size;
};

static int open_log(const char *path, struct Log *log)
{
    log->fd = open(path, O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    log->watch_fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (log->fd < 0 || log->watch_fd < 0 || inotify_add_watch(log->watch_fd, path, IN_MODIFY) < 0) {
        fprintf(stderr, "xkeys: cannot watch %s\n", path);
        return 0;
    }
    struct stat st;
    fstat(log->fd, &st);
    log->size = st.st_size;
    return 1;
}

static off_t log_size(struct Log *log)
{
    struct stat st;
    return fstat(log->fd, &st) == 0 ? st.st_size : log->size;
}

/* Waits until the log is longer than it was at the last call, or timeout_ms
 * passes; 1 if it grew. */
static int wait_growth(struct Log *log, double timeout_ms)
{
    double deadline = now_ms() + timeout_ms;
    for (;;) {
        off_t size = log_size(log);
        if (size > log->size) {
            log->size = size;
            return 1;
        }
        double left = deadline - now_ms();
        if (left <= 0)
            return 0;
        struct pollfd p = {log->watch_fd, POLLIN, 0};
        if (poll(&p, 1, (int)left + 1) > 0) {
            char events[4096];
            while (read(log->watch_fd, events, sizeof events) > 0) {
            }
        }
    }
}

/* Lines of the file past *offset, which moves on. */
static int new_lines(int fd, off_t *offset)
{
    char buf[4096];
    ssize_t got;
    int n = 0;
    while ((got = pread(fd, buf, sizeof buf, *offset)) > 0) {
        for (ssize_t i = 0; i < got; i++)
            n += buf[i] == '\n';
        *offset += got;
    }
    return n;
}

static int flood(int count, const char *path, const unsigned *codes, int n)
{
    int fd = open(path, O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        fprintf(stderr, "xkeys: cannot read %s\n", path);
        return 1;
    }
    off_t offset = lseek(fd, 0, SEEK_END);
    int sent = 0, seen = 0, logging = 1;
    while (sent < count) {
        for (int i = 0; i < BURST && sent < count; i++, sent++)
            press(codes, n);
        /* Caught up once every key so far has had its flip; where the log does
         * not grow, a fixed pace of a millisecond a key. */
        double deadline = now_ms() + 2000;
        seen += new_lines(fd, &offset);
        while (logging && seen < sent && now_ms() < deadline) {
            sleep_ms(2);
            seen += new_lines(fd, &offset);
        }
        if (seen == 0) {
            logging = 0;
            sleep_ms(BURST);
        }
    }
    printf("%d keys, %d flips\n", sent, seen + new_lines(fd, &offset));
    close(fd);
    return 0;
}

static int latency(int count, const char *path, const unsigned *codes, int n)
{
    struct Log log;
    if (!open_log(path, &log))
        return 1;
    int done = 0, lost_in_a_row = 0;
    while (done < count) {
        /* A timed step's flip: no key of ours is waiting for one. */
        if (!wait_growth(&log, 3000)) {
            fprintf(stderr, "xkeys: the flip log does not grow\n");
            return 1;
        }
        for (int g = 0; g < GAPS && done < count; g++, done++) {
            sleep_ms(GAP_MS);
            double t0 = now_ms();
            press(codes, n);
            if (wait_growth(&log, 1000)) {
                printf("%.3f\n", now_ms() - t0);
                lost_in_a_row = 0;
            } else {
                printf("lost\n");
                if (++lost_in_a_row == 3)
                    return 1;
                break;
            }
        }
        fflush(stdout);
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: xkeys tap|repeat|flood|latency ...\n");
        return 2;
    }
    void *lib = dlopen("libXtst.so.6", RTLD_NOW);
    void *sym = lib ? dlsym(lib, "XTestFakeKeyEvent") : NULL;
    /* What dlsym gives is a function's address; POSIX makes the copy good. */
    memcpy(&fake_key, &sym, sizeof fake_key);
    dpy = XOpenDisplay(NULL);
    if (!fake_key || !dpy) {
        fprintf(stderr, "xkeys: %s\n", !fake_key ? "no libXtst.so.6" : "no X display");
        return 1;
    }
    unsigned codes[MAX_PARTS];
    int n;
    const char *mode = argv[1];
    if (strcmp(mode, "tap") == 0) {
        double delay = atof(argv[2]);
        for (int i = 3; i < argc; i++) {
            if (!(n = codes_of(argv[i], codes)))
                return 1;
            press(codes, n);
            if (i + 1 < argc)
                sleep_ms(delay);
        }
        return 0;
    }
    if (argc != 5 || !(n = codes_of(argv[4], codes))) {
        fprintf(stderr, "xkeys: %s COUNT ARG KEY\n", mode);
        return 2;
    }
    int count = atoi(argv[2]);
    if (strcmp(mode, "repeat") == 0) {
        for (int i = 0; i < count; i++) {
            press(codes, n);
            sleep_ms(atof(argv[3]));
        }
        return 0;
    }
    if (strcmp(mode, "flood") == 0)
        return flood(count, argv[3], codes, n);
    if (strcmp(mode, "latency") == 0)
        return latency(count, argv[3], codes, n);
    fprintf(stderr, "xkeys: no mode %s\n", mode);
    return 2;
}

// `make bench`: the frame step in three screens beside a memcpy of the pixel
// bytes it writes, the two timed turn about (ABAB...) so that a busy machine
// moves both alike, and the heap allocations per frame step; then, from the
// command after --realwindow, the rows it prints of the real program in real
// desktops. Ends with a table of each figure, its floor where it has one, its
// target and whether it is met, and fails when one is missed.
#include "bench/game_states.h"
#include "tests/support/alloc_counter.h"

#include "app/startup.h"
#include "game/state.h"
#include "platform/testing.h"
#include "render/frame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const Screen screens[] = {Screen::Running, Screen::Idle, Screen::Paused};

// ---- the frame step and its memcpy, turn about -----------------------------

std::vector<unsigned char> copy_from, copy_to;

void copy_pixels(long bytes)
{
    std::memcpy(copy_to.data(), copy_from.data(), static_cast<size_t>(bytes));
    // The copy is kept: the compiler may not drop it as unused.
    asm volatile("" : : "r"(copy_to.data()) : "memory");
}

using Clock = std::chrono::steady_clock;

// Microseconds per run of fn over a batch of runs.
double per_run_us(const std::function<void()> &fn, long runs)
{
    auto t0 = Clock::now();
    for (long i = 0; i < runs; i++)
        fn();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
           static_cast<double>(runs);
}

// How many runs fill about batch_ms.
long runs_for(const std::function<void()> &fn, double batch_ms)
{
    long runs = 0;
    auto t0 = Clock::now();
    while (std::chrono::duration<double, std::milli>(Clock::now() - t0).count() < batch_ms / 4)
        fn(), runs++;
    return std::max(1L, runs * 4);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Timing {
    double frame_us, copy_us, ratio;  // medians; the ratio of each pair
};

// PAIRS batches of frame steps and of memcpys, one after the other in turn.
Timing frame_against_copy(Screen s, long bytes)
{
    const int pairs = 15;
    const double batch_ms = 20;
    std::function<void()> frame = [s] {
        set_screen(s);
        render_frame();
    };
    std::function<void()> copy = [bytes] { copy_pixels(bytes); };
    long frame_runs = runs_for(frame, batch_ms), copy_runs = runs_for(copy, batch_ms);
    std::vector<double> frames, copies, ratios;
    for (int i = 0; i < pairs; i++) {
        frames.push_back(per_run_us(frame, frame_runs));
        copies.push_back(per_run_us(copy, copy_runs));
        ratios.push_back(frames.back() / copies.back());
    }
    return {median(frames), median(copies), median(ratios)};
}

long allocations_per_frame(Screen s, int frames)
{
    set_screen(s);
    render_frame();  // anything made once is made before counting
    long total = 0;
    for (int i = 0; i < frames; i++) {
        set_screen(s);
        start_counting_allocations();
        render_frame();
        total += stop_counting_allocations();
    }
    return (total + frames - 1) / frames;
}

// ---- the real-window driver, a process of its own ------------------------------

// Runs the program with the arguments (the first is the program, looked up
// on PATH); its standard output, its exit status and its peak resident memory
// in kilobytes.
struct ChildRun {
    std::string out;
    int status = -1;
    long max_rss_kb = 0;
};

ChildRun run_program(const std::vector<std::string> &args)
{
    ChildRun run;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fds[1], 1);
        close(pipe_fds[0]);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipe_fds[1]);
    char buf[256];
    ssize_t n;
    while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0)
        run.out.append(buf, static_cast<size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    rusage usage = {};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.max_rss_kb = usage.ru_maxrss;
    }
    return run;
}

// ---- the table ---------------------------------------------------------------

struct Row {
    std::string figure, value, floor, target;
    std::string met;  // "yes", "NO", "skipped", or "" for a figure without a target
};

const char *met(bool yes)
{
    return yes ? "yes" : "NO";
}

void print_table(const std::vector<Row> &rows)
{
    size_t widths[4] = {6, 5, 5, 6};
    for (const Row &r : rows) {
        widths[0] = std::max(widths[0], r.figure.size());
        widths[1] = std::max(widths[1], r.value.size());
        widths[2] = std::max(widths[2], r.floor.size());
        widths[3] = std::max(widths[3], r.target.size());
    }
    auto line = [&](const std::string &a,
                    const std::string &b,
                    const std::string &c,
                    const std::string &d,
                    const std::string &e) {
        std::printf("%-*s  %-*s  %-*s  %-*s  %s\n",
                    int(widths[0]),
                    a.c_str(),
                    int(widths[1]),
                    b.c_str(),
                    int(widths[2]),
                    c.c_str(),
                    int(widths[3]),
                    d.c_str(),
                    e.c_str());
    };
    std::printf("\n");
    line("figure", "value", "floor", "target", "met");
    for (const Row &r : rows)
        line(r.figure, r.value, r.floor, r.target, r.met);
}

std::string format(const char *fmt, double a, double b = 0, double c = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// The real-window rows, one a line: figure, value, floor, target, met, tab-separated.
void add_realwindow_rows(const std::vector<std::string> &command, std::vector<Row> *rows)
{
    ChildRun run = run_program(command);
    size_t at = 0;
    while (at < run.out.size()) {
        size_t end = run.out.find('\n', at);
        if (end == std::string::npos)
            end = run.out.size();
        std::vector<std::string> parts;
        for (size_t from = at; from <= end;) {
            size_t tab = run.out.find('\t', from);
            if (tab == std::string::npos || tab > end)
                tab = end;
            parts.push_back(run.out.substr(from, tab - from));
            from = tab + 1;
        }
        at = end + 1;
        if (parts.size() != 5)
            continue;
        const std::string &ok = parts[4];
        rows->push_back({parts[0],
                         parts[1],
                         parts[2],
                         parts[3],
                         ok == "yes" || ok == "NO" || ok == "skipped" ? ok : ""});
    }
    if (run.status != 0)
        rows->push_back(
            {"the real-window run", format("exit status %.0f", run.status), "", "0", "NO"});
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> realwindow_command;
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "--realwindow") == 0) {
            realwindow_command.assign(argv + i + 1, argv + argc);
            break;
        }

    const std::string data_dir = make_data_dir();
    if (data_dir.empty() || !start_game(data_dir)) {
        std::fprintf(stderr, "blokfall_bench: the game's files or its start failed\n");
        return 1;
    }
    std::map<Screen, long> bytes;
    long most_bytes = 0;
    for (Screen s : screens) {
        bytes[s] = frame_pixel_bytes(s);
        most_bytes = std::max(most_bytes, bytes[s]);
    }
    copy_from.assign(static_cast<size_t>(most_bytes), 0x5A);
    copy_to.assign(static_cast<size_t>(most_bytes), 0);

    long most_allocations = 0;
    for (Screen s : screens)
        most_allocations = std::max(most_allocations, allocations_per_frame(s, 200));

    std::vector<Row> rows;
    for (Screen s : screens) {
        Timing t = frame_against_copy(s, bytes[s]);
        rows.push_back(
            {std::string("frame step, ") + screen_name(s) + " (median of 15 turns about)",
             format("%.1f us (%.2fx its memcpy)", t.frame_us, t.ratio),
             format("memcpy of its %.0f bytes: %.1f us", double(bytes[s]), t.copy_us),
             "within 2x",
             met(t.ratio <= 2.0)});
    }
    Cleanup();
    std::fprintf(stderr, "bench: the frame step done\n");
    rows.push_back({"heap allocations per frame step",
                    format("%.0f", double(most_allocations)),
                    "",
                    "0",
                    met(most_allocations == 0)});
    if (!realwindow_command.empty())
        add_realwindow_rows(realwindow_command, &rows);
    print_table(rows);
    std::filesystem::remove_all(data_dir);

    std::string missed;
    for (const Row &r : rows)
        if (r.met == "NO")
            missed += "\n  " + r.figure + ": " + r.value + " (target: " + r.target + ")";
    if (!missed.empty()) {
        std::printf("\nmissed its target:%s\n", missed.c_str());
        return 1;
    }
    std::printf("\nevery figure met its target\n");
    return 0;
}

// `make bench`: the frame step in three screens beside a memcpy of the pixel
// bytes it writes, start-up to the first frame, heap allocations per frame
// step and the peak resident memory of a whole headless game; then, from the
// command after --realwindow, the rows it prints of the real program in a
// real window. Ends with a table of each figure against its target, and fails
// when one misses it.
#include "bench/game_states.h"
#include "tests/support/alloc_counter.h"

#include "app/startup.h"
#include "game/state.h"
#include "platform/testing.h"
#include "render/frame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const Screen screens[] = {Screen::Running, Screen::Idle, Screen::Paused};

// ---- the frame step and its memcpy ------------------------------------------

void frame_step(benchmark::State &state, Screen s)
{
    for (auto _ : state) {
        set_screen(s);
        render_frame();
    }
}

std::vector<unsigned char> copy_from, copy_to;

void memcpy_of(benchmark::State &state, long bytes)
{
    for (auto _ : state) {
        std::memcpy(copy_to.data(), copy_from.data(), static_cast<size_t>(bytes));
        benchmark::ClobberMemory();
    }
}

// Seconds per iteration of each benchmark, by name, as they are reported.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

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

// ---- start-up and the whole game, each in a process of its own ------------

// Child: Init to its first frame, in microseconds, on standard output.
int child_startup(const char *data_dir)
{
    if (chdir(data_dir) != 0)
        return 1;
    seam::reset();
    seam::set_journal(false);
    auto t0 = std::chrono::steady_clock::now();
    int ok = Init(nullptr, SW_SHOWNORMAL);
    auto t1 = std::chrono::steady_clock::now();
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count()));
    return ok == 1 ? 0 : 1;
}

// Child: a whole game, headless: a start, random moves and drops on the
// virtual clock until the game is lost, the game-over display, then Escape.
int child_whole_game(const char *data_dir)
{
    if (chdir(data_dir) != 0)
        return 1;
    seam::reset();
    seam::set_journal(false);
    long calls = 0, lost_at = -1;
    seam::on_idle([&] {
        static const UINT moves[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        calls++;
        seam::advance_clock(1);
        if (calls == 1)
            seam::press_key(VK_RETURN);
        else if (lost_at < 0 && playing == 0)
            lost_at = calls;
        else if (lost_at < 0 && calls % 100 == 0)
            seam::press_key(moves[std::rand() % 4]);
        else if ((lost_at > 0 && calls > lost_at + 4000) || calls > 2000000)
            seam::press_key(VK_ESCAPE);
    });
    int result = WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    // The game's length in virtual seconds; a game never lost is no whole game.
    std::printf("%ld\n", lost_at / 1000);
    return lost_at > 0 ? result : 1;
}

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

// This program again, as a child of its own.
ChildRun run_child(std::vector<std::string> args)
{
    args[0] = "/proc/self/exe";
    return run_program(args);
}

// ---- the table ---------------------------------------------------------------

struct Row {
    std::string figure, value, target;
    const char *met;  // "yes", "NO", or "" for a figure without a target
};

const char *met(bool yes)
{
    return yes ? "yes" : "NO";
}

void print_table(const std::vector<Row> &rows)
{
    std::printf("\n%-50s %-40s %-18s %s\n", "figure", "value", "target", "met");
    for (const Row &r : rows)
        std::printf("%-50s %-40s %-18s %s\n", r.figure.c_str(), r.value.c_str(), r.target.c_str(), r.met);
}

std::string format(const char *fmt, double a, double b = 0, double c = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// The real-window rows, one a line: figure, value, target, met, tab-separated.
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
        if (parts.size() != 4)
            continue;
        const char *ok = parts[3] == "yes" ? "yes" : parts[3] == "NO" ? "NO" : "";
        rows->push_back({parts[0], parts[1], parts[2], ok});
    }
    if (run.status != 0)
        rows->push_back({"the real-window run", format("exit status %.0f", run.status), "0", "NO"});
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> realwindow_command;
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "--realwindow") == 0) {
            realwindow_command.assign(argv + i + 1, argv + argc);
            argc = i;
            break;
        }
    if (argc == 3 && std::strcmp(argv[1], "--startup") == 0)
        return child_startup(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--whole-game") == 0)
        return child_whole_game(argv[2]);

    const std::string data_dir = make_data_dir();
    if (data_dir.empty()) {
        std::fprintf(stderr, "blokfall_bench: the assets program failed\n");
        return 1;
    }
    const std::string self = argv[0];

    // Start-up: the median of seven fresh processes.
    std::vector<double> startup_ms;
    for (int i = 0; i < 7; i++) {
        ChildRun run = run_child({self, "--startup", data_dir});
        if (run.status == 0)
            startup_ms.push_back(std::atof(run.out.c_str()) / 1000.0);
    }
    std::sort(startup_ms.begin(), startup_ms.end());
    ChildRun whole = run_child({self, "--whole-game", data_dir});

    if (!start_game(data_dir)) {
        std::fprintf(stderr, "blokfall_bench: the game does not start\n");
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

    for (Screen s : screens) {
        benchmark::RegisterBenchmark((std::string("render_frame/") + screen_name(s)).c_str(), frame_step, s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("memcpy_of_its_pixels/") + screen_name(s)).c_str(),
                                     memcpy_of, bytes[s])
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Cleanup();

    std::vector<Row> rows;
    for (Screen s : screens) {
        double frame_s = reporter.seconds[std::string("render_frame/") + screen_name(s)];
        double copy_s = reporter.seconds[std::string("memcpy_of_its_pixels/") + screen_name(s)];
        const std::string figure = std::string("render_frame ") + screen_name(s) + " vs memcpy";
        if (frame_s <= 0 || copy_s <= 0) {  // left out by --benchmark_filter
            rows.push_back({figure, "not measured", "within 2x", ""});
            continue;
        }
        double ratio = frame_s / copy_s;
        rows.push_back({figure, format("%.1f us / %.1f us = %.2fx", frame_s * 1e6, copy_s * 1e6, ratio),
                        "within 2x", met(ratio <= 2.0)});
    }
    for (Screen s : screens)
        rows.push_back({std::string("  pixel bytes written, ") + screen_name(s), format("%.0f", double(bytes[s])),
                        "", ""});
    rows.push_back({"heap allocations per frame step", format("%.0f", double(most_allocations)), "0",
                    met(most_allocations == 0)});
    double startup = startup_ms.empty() ? -1 : startup_ms[startup_ms.size() / 2];
    rows.push_back({"start-up to the first frame (median of 7)", format("%.1f ms", startup), "under 100 ms",
                    met(startup >= 0 && startup < 100)});
    double peak_mb = whole.max_rss_kb / 1024.0;
    rows.push_back({"peak resident memory, whole headless game",
                    whole.status == 0 ? format("%.1f MB (%.0f s game)", peak_mb, std::atof(whole.out.c_str()))
                                      : std::string("the game failed"),
                    "under 40 MB", met(whole.status == 0 && peak_mb < 40)});
    if (!realwindow_command.empty())
        add_realwindow_rows(realwindow_command, &rows);
    print_table(rows);
    std::filesystem::remove_all(data_dir);

    std::string missed;
    for (const Row &r : rows)
        if (std::strcmp(r.met, "NO") == 0)
            missed += "\n  " + r.figure + ": " + r.value + " (target: " + r.target + ")";
    if (!missed.empty()) {
        std::printf("\nmissed its target:%s\n", missed.c_str());
        return 1;
    }
    std::printf("\nevery figure met its target\n");
    return 0;
}

// A page drawn over the browser backend alone, for the browser test: every
// RGB565 value in a known pattern, and a band at the top that shows, as bits,
// how many timed steps have run, how many keys came and which was last, the
// last save's result and what the file held at the start. S saves the key
// count through the score file's path; Escape ends the program.
#include "platform/backend.h"
#include "platform/file_sync.h"
#include "platform/pixels.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int W = 640, H = 480;
constexpr int BIT_W = 8, BAND_H = 8;
constexpr int FIELDS = 5, FIELD_BITS = 16;
constexpr int64_t STEP_NS = 50'000'000;
constexpr char FILE_NAME[] = "probe.txt";

unsigned fields[FIELDS];  // steps, keys, last key, last save, loaded
enum { STEPS, KEYS, LAST_VK, SAVED, LOADED };

void draw_pattern(pixels::Image *page)
{
    for (int y = BAND_H; y < H; y++) {
        uint16_t *row = pixels::row(*page, y);
        for (int x = 0; x < W; x++)
            row[x] = (uint16_t)(y * W + x);
    }
}

void draw_band(pixels::Image *page)
{
    for (int bit = 0; bit < FIELDS * FIELD_BITS; bit++) {
        const unsigned value = fields[bit / FIELD_BITS] >> (FIELD_BITS - 1 - bit % FIELD_BITS);
        const pixels::Rect cell{bit * BIT_W, 0, BIT_W, BAND_H};
        pixels::fill(page, &cell, (value & 1) ? 0xFFFF : 0x0000);
    }
}

unsigned load()
{
    unsigned value = 0;
    if (std::FILE *in = open_regular_file(FILE_NAME)) {
        if (std::fscanf(in, "%u", &value) != 1)
            value = 0;
        std::fclose(in);
    }
    return value;
}

// 1 + the replace's result; 0: no temporary file could be had.
unsigned save(unsigned value)
{
    char target[256], temp[300];
    if (!save_target(FILE_NAME, target, sizeof target))
        return 0;
    std::FILE *out = create_temp_file(target, temp, sizeof temp);
    if (out == nullptr)
        return 0;
    const bool written = std::fprintf(out, "%u\n", value) > 0;
    if (std::fclose(out) != 0 || !written)
        return 0;
    return 1 + (unsigned)replace_file_durably(temp, target);
}

// False once Escape went down.
bool take_event(const backend::Event &event)
{
    if (event.kind != backend::EventKind::key || !event.on || event.repeat)
        return true;
    fields[KEYS]++;
    fields[LAST_VK] = event.vk;
    if (event.vk == 'S')
        fields[SAVED] = save(fields[KEYS]);
    return event.vk != 0x1B;
}

}  // namespace

int main()
{
    const pixels::Rect screen{0, 0, W, H};
    pixels::Image *page = pixels::new_image(W, H);
    if (page == nullptr || !backend::start_display() ||
        !backend::open_window("Blokfall probe", backend::Shape{screen, false, false, true}, false))
        return 1;
    backend::show_window(true);
    fields[LOADED] = load();
    draw_pattern(page);
    draw_band(page);
    backend::present(*page, screen, nullptr, nullptr, backend::ALL);
    const pixels::Rect band{0, 0, W, BAND_H};
    int64_t next_step_ns = backend::monotonic_ns() + STEP_NS;
    for (bool running = true; running;) {
        backend::Event event;
        while (running && backend::next_event(&event))
            running = take_event(event);
        if (running && !backend::wait_for_event(next_step_ns, true)) {
            fields[STEPS]++;
            next_step_ns += STEP_NS;
        }
        draw_band(page);
        backend::present(*page, screen, nullptr, &band, 1);
    }
    backend::stop_display();
    pixels::free_image(page);
    // A main that has slept returns to no one in the page: the end is asked for.
    std::exit(0);
}

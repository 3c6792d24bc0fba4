// The journal and failure on demand, as the seam's boundary writes and asks them.
#include "platform/seam/trace.h"

#include "platform/seam/object_names.h"
#include "platform/seam/state.h"
#include "platform/testing.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// failures: the calls still to fail, by fault kind; current: the entry being written
// (lines never nest).
#define TRACE_STATE(X)                                \
    X(int, failures, [layer::FAULT_KINDS], {})        \
    X(std::vector<std::string>, failing_images, , {}) \
    X(std::vector<seam::JournalEntry>, entries, , {}) \
    X(bool, journal_enabled, , true)                  \
    X(seam::JournalEntry, current, , {})
TRACE_STATE(STATE_DEFINE)
// Clearings so far, in the whole process: a line's place taken before one (or before a
// reset) is gone with it.
uint64_t clearings = 0;

bool holds(layer::trace::Slot slot)
{
    return slot.on && slot.clearing == clearings && slot.index < entries.size();
}

void word(const char *s)
{
    current.line += ' ';
    current.line += s;
}

}  // namespace

namespace layer::trace {

Slot begin_line()
{
    if (!journal_enabled)
        return Slot{false, 0, 0};
    entries.emplace_back();
    return Slot{true, entries.size() - 1, clearings};
}

void drop_line(Slot slot)
{
    // Places are taken and given back innermost first: what follows is complete.
    if (holds(slot))
        entries.erase(entries.begin() + (ptrdiff_t)slot.index);
}

bool journal_on()
{
    return journal_enabled;
}

bool start(Slot slot, const char *call)
{
    if (!holds(slot))
        return false;
    current = seam::JournalEntry{};
    current.call = call;
    current.line = call;
    return true;
}

void put_signed(long long v)
{
    word(std::to_string(v).c_str());
}
void put_unsigned(unsigned long long v)
{
    word(std::to_string(v).c_str());
}
void put(const char *s)
{
    word(s);
}

void put(const Rect &r)
{
    if (r.null) {
        word("null");
        return;
    }
    put((long)r.r.left);
    put((long)r.r.top);
    put((long)r.r.right);
    put((long)r.r.bottom);
    if (r.placed)
        set_at(r.r.left, r.r.top);
}

void put(What w)
{
    word(w.name);
    current.what = w.name;
}

void put(Text t)
{
    put(t.count);
    current.count = t.count;
    const int n = t.bytes != nullptr && t.count > 0 ? t.count : 0;
    current.line += ' ';
    // The line stops at a zero byte, as text does; the entry keeps every byte.
    for (int i = 0; i < n && t.bytes[i] != '\0'; i++)
        current.line += t.bytes[i];
    current.what.assign(n > 0 ? t.bytes : "", (size_t)n);
}

void put(Hex h)
{
    char s[24];
    snprintf(s, sizeof s, "0x%lx", h.v);
    word(s);
}

void put(Colour c)
{
    char s[24];
    snprintf(s, sizeof s, "0x%08lx", (unsigned long)c.c);
    word(s);
    current.what = s;
}

void put(Tail t)
{
    if (t.on)
        word(t.word);
}

void set_at(long x, long y)
{
    current.x = x;
    current.y = y;
}

void finish(Slot slot)
{
    entries[slot.index] = std::move(current);
}

bool fails(Fault call)
{
    int &left = failures[(int)call];
    if (left <= 0)
        return false;
    left--;
    return true;
}

bool fails_image(const char *file_name)
{
    for (const std::string &f : failing_images)
        if (f == file_name)
            return true;
    return false;
}

void reset()
{
    clearings++;
}

}  // namespace layer::trace

namespace seam {

void fail(Call call, int times)
{
    failures[(int)call] += times;
}
void stop_failing(Call call)
{
    failures[(int)call] = 0;
}
void fail_load_image(const std::string &file_name)
{
    failing_images.push_back(file_name);
}

const std::vector<JournalEntry> &journal()
{
    return entries;
}
void clear_journal()
{
    entries.clear();
    clearings++;
}
void set_journal(bool on)
{
    journal_enabled = on;
}

STATE_OF_FILE(trace, TRACE_STATE)

}  // namespace seam

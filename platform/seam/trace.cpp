// The journal and failure on demand: the test seam's side of trace.h.
#include "platform/seam/trace.h"
#include "platform/seam/hooks.h"
#include "platform/testing.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

int failures[layer::FAULT_KINDS];
std::vector<std::string> failing_images;
std::vector<seam::JournalEntry> entries;
bool journal_enabled = true;
// The entry being noted; notes never nest.
seam::JournalEntry current;
std::unordered_map<const void *, std::string> names;

void word(const char *s)
{
    current.line += ' ';
    current.line += s;
}

}  // namespace

namespace layer::trace {

bool begin(const char *call)
{
    if (!journal_enabled)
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

void end()
{
    entries.push_back(std::move(current));
}

void name(const void *object, const char *name)
{
    names[object] = name;
}

void name_after(const void *object, const void *source)
{
    const auto it = names.find(source);
    if (it == names.end())
        return;
    // Elements stay where they are when the table grows.
    const std::string &source_name = it->second;
    names[object] = source_name;
}

void forget_name(const void *object)
{
    names.erase(object);
}

const char *name_of(const void *object)
{
    // Notes are written with the journal off too, and then nothing reads the name.
    if (!journal_enabled)
        return "";
    if (object == nullptr)
        return "null";
    const auto it = names.find(object);
    return it != names.end() ? it->second.c_str() : "unnamed";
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
    for (int &f : failures)
        f = 0;
    failing_images.clear();
    entries.clear();
    names.clear();
    journal_enabled = true;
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
}
void set_journal(bool on)
{
    journal_enabled = on;
}

}  // namespace seam

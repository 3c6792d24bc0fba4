// The questions tests ask of the journal.
#include "tests/support/journal.h"

// The walk starts at entry 0 even for a later from, so that the first frame returned still holds
// its entries from before that index. Entries after the last Flip belong to no finished frame and
// are left out.
std::vector<Entries> frames(size_t from, size_t to)
{
    std::vector<Entries> out;
    Entries current;
    const Entries &j = seam::journal();
    for (size_t i = 0; i < j.size(); i++) {
        current.push_back(j[i]);
        if (j[i].call == "Flip") {
            if (i >= from && i < to)
                out.push_back(current);
            // Cleared for frames outside the range too, or their entries would run into the next
            // one.
            current.clear();
        }
    }
    return out;
}

std::vector<std::string> texts_of(const Entries &entries)
{
    std::vector<std::string> out;
    for (const auto &e : entries)
        if (e.call == "TextOutA")
            out.push_back(std::to_string(e.x) + " " + std::to_string(e.y) + " " +
                          std::to_string(e.count) + " " + e.what);
    return out;
}

std::vector<std::string> blits_of(const Entries &entries)
{
    std::vector<std::string> out;
    for (const auto &e : entries)
        if (e.call == "BltFast")
            out.push_back(std::to_string(e.x) + " " + std::to_string(e.y) + " " + e.what);
    return out;
}

// The whole text must match; a longer text that merely contains it does not count.
bool has_text(const Entries &entries, const std::string &text)
{
    for (const auto &e : entries)
        if (e.call == "TextOutA" && e.what == text)
            return true;
    return false;
}

std::vector<std::string> texts_at(const Entries &entries, long x, long y)
{
    std::vector<std::string> out;
    for (const auto &e : entries)
        if (e.call == "TextOutA" && e.x == x && e.y == y)
            out.push_back(e.what);
    return out;
}

Entries calls_named(const Entries &entries, const std::string &call)
{
    Entries out;
    for (const auto &e : entries)
        if (e.call == call)
            out.push_back(e);
    return out;
}

Entries calls_named(const std::string &call)
{
    return calls_named(seam::journal(), call);
}

std::vector<std::string> lines_of(const Entries &entries, const std::string &call)
{
    std::vector<std::string> out;
    for (const auto &e : entries)
        if (e.call == call)
            out.push_back(e.line);
    return out;
}

std::vector<std::string> lines_of(const std::string &call)
{
    return lines_of(seam::journal(), call);
}

std::vector<std::string> whats_of(const Entries &entries, const std::string &call)
{
    std::vector<std::string> out;
    for (const auto &e : entries)
        if (e.call == call)
            out.push_back(e.what);
    return out;
}

std::vector<std::string> whats_of(const std::string &call)
{
    return whats_of(seam::journal(), call);
}

size_t count_of(const Entries &entries, const std::string &call)
{
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto &e : entries)
        n += e.call == call;
    return n;
}

size_t count_of(const std::string &call)
{
    return count_of(seam::journal(), call);
}

// A from at or past the end gives an empty list.
std::vector<std::string> lines_since(size_t from)
{
    std::vector<std::string> out;
    const Entries &j = seam::journal();
    for (size_t i = from; i < j.size(); i++)
        out.push_back(j[i].line);
    return out;
}

size_t first_of(const std::string &call, size_t from)
{
    const Entries &j = seam::journal();
    // The bound is tested first, so the entry past the end is never read.
    while (from < j.size() && j[from].call != call)
        from++;
    return from;
}

size_t after_last(const std::string &call)
{
    const Entries &j = seam::journal();
    // i stays one above the entry looked at, so the unsigned count can stop at 0 without wrapping.
    // A last match at index 4 returns 5, which can be handed straight to lines_since or first_of
    // as the place to go on from.
    for (size_t i = j.size(); i > 0; i--)
        if (j[i - 1].call == call)
            return i;
    return 0;
}

// seen_ is the index of the next entry to hand over and lasts between calls, so a reader called
// often does not go through the old entries again.
void JournalReader::read_new(const std::function<void(const seam::JournalEntry &)> &each)
{
    const Entries &j = seam::journal();
    // A journal shorter than what was already read must have been cleared, so reading begins again
    // at its first entry.
    if (seen_ > j.size())
        seen_ = 0;
    // seen_ moves on only after each returns; an entry whose callback throws is handed over again
    // next time.
    for (; seen_ < j.size(); seen_++)
        each(j[seen_]);
}

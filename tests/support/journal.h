// The questions tests ask of the test seam's journal: one set for the layer's
// tests, the frame step's and the whole-program ones alike.
#ifndef BLOKFALL_TESTS_SUPPORT_JOURNAL_H
#define BLOKFALL_TESTS_SUPPORT_JOURNAL_H

#include "platform/testing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Entries = std::vector<seam::JournalEntry>;

// The frames whose Flip lies at a journal index in [from, to): each the
// entries after the previous Flip up to and including its own.
std::vector<Entries> frames(size_t from = 0, size_t to = SIZE_MAX);
// TextOutA calls as "x y count text" lines.
std::vector<std::string> texts_of(const Entries &entries);
// BltFast calls as "x y source" lines.
std::vector<std::string> blits_of(const Entries &entries);
bool has_text(const Entries &entries, const std::string &text);
// The texts drawn at (x, y), in order, each as the bytes handed over.
std::vector<std::string> texts_at(const Entries &entries, long x, long y);

// Of every call of that name, in order (without entries: in the whole journal):
// the entries, their whole lines, what each names (source, text, object, file),
// and how many there are.
Entries calls_named(const Entries &entries, const std::string &call);
Entries calls_named(const std::string &call);
std::vector<std::string> lines_of(const Entries &entries, const std::string &call);
std::vector<std::string> lines_of(const std::string &call);
std::vector<std::string> whats_of(const Entries &entries, const std::string &call);
std::vector<std::string> whats_of(const std::string &call);
size_t count_of(const Entries &entries, const std::string &call);
size_t count_of(const std::string &call);

// The whole lines of the journal from index `from` on.
std::vector<std::string> lines_since(size_t from);
// The index of the first call of that name at `from` or later; the journal's
// length when there is none.
size_t first_of(const std::string &call, size_t from = 0);
// The index just past the last call of that name; 0 when there is none.
size_t after_last(const std::string &call);

// Reads the journal as it grows, each entry once. A cleared journal starts it over.
class JournalReader {
public:
    void read_new(const std::function<void(const seam::JournalEntry &)> &each);

private:
    size_t seen_ = 0;
};

#endif

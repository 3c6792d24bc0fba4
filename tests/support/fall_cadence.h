// The fall timer's cadence, one table for every test that runs it: with the
// clock moved by the script (timing), with the loop's own waits moving it
// (waiting), and the tests of other things that lean on its readings.
#ifndef BLOKFALL_TESTS_SUPPORT_FALL_CADENCE_H
#define BLOKFALL_TESTS_SUPPORT_FALL_CADENCE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// WinMain with no game running, at a level set by key before the clock moves,
// from a start reading of the clock.
struct FallCadence {
    const char *name;
    int level;
    uint32_t start_ms;
    // The readings of the first timed steps, counted on past 2^32 where the
    // clock wraps (it shows them modulo 2^32). A step comes at the first
    // reading past the mark, the step before's reading plus the period.
    std::vector<uint64_t> steps_ms;
    // While waits pass, each on time: the waits the loop asks for between any
    // two steps.
    std::vector<uint32_t> waits_ms;
};

const std::vector<FallCadence> &fall_cadences();
// The row of that name; a name the table lacks fails the test.
const FallCadence &fall_cadence(const std::string &name);
// The reading just before the step after the last listed: a run that ends
// there has had every listed step and no other.
uint64_t end_of(const FallCadence &cadence);
// The listed steps before end_ms (counted as steps_ms are), for a run that
// ends then; past end_of the table lists too few, which fails the test.
std::vector<uint64_t> steps_before(const FallCadence &cadence, uint64_t end_ms);
// The readings as the clock shows them.
std::vector<uint32_t> as_read(const std::vector<uint64_t> &readings_ms);

void PrintTo(const FallCadence &cadence, std::ostream *out);
// A parameterised test's name for each row: its own.
std::string cadence_name(const ::testing::TestParamInfo<FallCadence> &info);

#endif

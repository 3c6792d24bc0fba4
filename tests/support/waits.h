// The questions tests ask of the main loop's waits, as the test seam notes
// them while waits pass (seam::waits), on the clock as it reads, wrap and all.
#ifndef BLOKFALL_TESTS_SUPPORT_WAITS_H
#define BLOKFALL_TESTS_SUPPORT_WAITS_H

#include <cstdint>
#include <string>
#include <vector>

// The timeouts of the waits that began at from_ms or later and before to_ms.
std::vector<uint32_t> waits_between(uint32_t from_ms, uint32_t to_ms);
// Every wait that sleeps through one of these readings, at which something is
// due, as a line that says so: a loop that wakes in time leaves none.
std::vector<std::string> waits_passing(const std::vector<uint32_t> &due_ms);

#endif

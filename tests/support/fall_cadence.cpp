// Written out by hand from the fall period (775 - 65 * level) and the strict
// test, not computed: the table is what the loop is held to.
#include "tests/support/fall_cadence.h"

namespace {

// The cast comes before the shift: 1 as a plain 32-bit int cannot be shifted by 32.
const uint64_t wrap_ms = uint64_t(1) << 32;

}  // namespace

const std::vector<FallCadence> &fall_cadences()
{
    // Level 1 has a period of 710, and the strict test adds one: 1001 + 711 = 1712.
    static const std::vector<FallCadence> table = {
        {"Level1", 1, 1000, {1001, 1712, 2423, 3134, 3845, 4556, 5267, 5978, 6689}, {711}},
        {"Level10", 10, 1000, {1001, 1127, 1253, 1379, 1505, 1631, 1757, 1883}, {126}},
        // 2^32 ms after the system started the clock reads 0 again.
        {"Level1AcrossTheWrap",
         1,
         uint32_t(wrap_ms - 1500),
         {wrap_ms - 1499,
          wrap_ms - 788,
          wrap_ms - 77,
          wrap_ms + 634,
          wrap_ms + 1345,
          wrap_ms + 2056,
          wrap_ms + 2767,
          wrap_ms + 3478,
          wrap_ms + 4189},
         {711}},
    };
    return table;
}

const FallCadence &fall_cadence(const std::string &name)
{
    for (const FallCadence &c : fall_cadences())
        if (name == c.name)
            return c;
    ADD_FAILURE() << "no fall cadence named " << name << " in tests/support/fall_cadence.cpp";
    // ADD_FAILURE does not stop the test, so the caller still needs a row that exists.
    return fall_cadences().front();
}

uint64_t end_of(const FallCadence &cadence)
{
    const std::vector<uint64_t> &s = cadence.steps_ms;
    // Needs at least two steps. Level1: 6689 + 711 - 1 = 7399, as the next step comes at 7400.
    return s.back() + (s.back() - s[s.size() - 2]) - 1;
}

std::vector<uint64_t> steps_before(const FallCadence &cadence, uint64_t end_ms)
{
    if (end_ms > end_of(cadence))
        ADD_FAILURE() << cadence.name << " lists its steps only up to " << end_of(cadence)
                      << ", not " << end_ms;
    std::vector<uint64_t> out;
    // A step at end_ms itself is left out: 1712 gives only 1001.
    for (uint64_t t : cadence.steps_ms)
        if (t < end_ms)
            out.push_back(t);
    return out;
}

std::vector<uint32_t> as_read(const std::vector<uint64_t> &readings_ms)
{
    // Narrowing to 32 bits is the wrap: wrap_ms + 634 becomes 634.
    return std::vector<uint32_t>(readings_ms.begin(), readings_ms.end());
}

void PrintTo(const FallCadence &cadence, std::ostream *out)
{
    *out << cadence.name;
}

// GoogleTest takes only letters, digits and underscores here, and no name twice.
std::string cadence_name(const ::testing::TestParamInfo<FallCadence> &info)
{
    return info.param.name;
}

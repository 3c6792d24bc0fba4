// The scenarios' fixture lives with the rest of the whole-program harness.
#ifndef BLOKFALL_TESTS_SCENARIOS_SCENARIO_H
#define BLOKFALL_TESTS_SCENARIOS_SCENARIO_H

#include "tests/support/scenario_test.h"

#endif

// Stands in for start-up's pending message, the one thing the score file
// needs of it.
#include "app/startup.h"

const char *ErrStr = nullptr;

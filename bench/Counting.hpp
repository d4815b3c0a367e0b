// Counting: marks the part of a benchmark that callgrind counts (run it with --instr-atstart=no).
#pragma once

// Without valgrind's headers a counted benchmark still runs, as a plain one.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

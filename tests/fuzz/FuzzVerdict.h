#pragma once

#include "tests/fuzz/checks/ReaderChecks.h"

#include <cstdio>

// A broken promise stops the fuzzer like a crash does, so that it keeps the input, with the promise
// that input broke in the log.
inline int FuzzVerdict(const ReaderChecks::Broken& broken) {
    if (broken) {
        std::fprintf(stderr, "broken: %s\n", broken->c_str());
        __builtin_trap();
    }
    return 0;
}

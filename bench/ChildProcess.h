#pragma once

#include <string>
#include <vector>

namespace Bench {

// What a finished child process left behind.
struct ChildResult {
    int exitCode = -1;        // the child's exit status; -1 when it could not start or died of a signal
    std::string output;       // everything it wrote to stdout
    long peakResidentKb = 0;  // its high-water mark of resident memory (ru_maxrss)
    double wallSeconds = 0.0; // from its start to its exit
    double startedAt = 0.0;   // when it was started, in seconds on the monotonic clock
};

enum class ChildOutput { Stdout, StdoutAndStderr };

// Runs a program found on PATH with exactly these arguments (no shell), collects its stdout (and, if asked,
// its stderr in the same text) and waits for it. An uncollected stderr goes where ours goes.
ChildResult RunChild(const std::vector<std::string>& argv, ChildOutput collect = ChildOutput::Stdout);

} // namespace Bench

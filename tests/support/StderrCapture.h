#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

namespace TestSupport {

// What is written to stderr while it lives, through a pipe: unlike a file, a pipe takes the text also
// while RefusedWrites refuses file writes. Keep it short (a pipe holds some 64 KiB).
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        if (::pipe(_pipe) == 0) {
            _saved = ::dup(STDERR_FILENO);
            ::dup2(_pipe[1], STDERR_FILENO);
        }
    }
    ~StderrCapture() { Text(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture (once) and returns what was written.
    const std::string& Text() {
        if (_saved >= 0) {
            std::fflush(stderr);
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
            ::close(_pipe[1]);
            _saved = -1;
            char buffer[4096];
            for (ssize_t n; (n = ::read(_pipe[0], buffer, sizeof buffer)) > 0;) {
                _text.append(buffer, static_cast<std::size_t>(n));
            }
            ::close(_pipe[0]);
        }
        return _text;
    }

private:
    int _pipe[2] = {-1, -1};
    int _saved = -1;
    std::string _text;
};

} // namespace TestSupport

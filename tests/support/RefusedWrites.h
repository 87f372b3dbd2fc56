#pragma once

#include <csignal>
#include <sys/resource.h>

namespace TestSupport {

// While it lives, the kernel refuses to write files beyond `limit` bytes, as a full disk refuses a save,
// also for root (who writes in read-only folders all the same). Files can still be created and read.
class RefusedWrites {
public:
    explicit RefusedWrites(rlim_t limit = 0) {
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN); // a refused write fails instead of ending the test
        rlimit limited = _previous;
        limited.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~RefusedWrites() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = SIG_DFL;
};

} // namespace TestSupport

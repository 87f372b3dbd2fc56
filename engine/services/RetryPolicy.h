#pragma once

#include <chrono>
#include <optional>

namespace Engine {

// How often and how patiently a request the service could not serve right now is sent again:
// exponential backoff with full jitter (a uniform pick between 0 and the doubled step, capped), so that
// many clients retrying at once spread out instead of arriving together.
struct RetryPolicy {
    int maxAttempts = 5;
    std::chrono::milliseconds baseDelay{500};
    std::chrono::milliseconds maxDelay{8000};
    // A server's Retry-After is followed up to this long; beyond it the wait is cut to this.
    std::chrono::milliseconds maxRetryAfter{60000};

    // The wait before retry number `retry` (0 for the first); `jitter` is uniform in [0, 1]. A
    // Retry-After given by the server wins over the backoff.
    [[nodiscard]] std::chrono::milliseconds Delay(int retry, double jitter,
                                                  std::optional<std::chrono::seconds> retryAfter) const;

    // A jitter for Delay: uniform in [0, 1], from a generator of the calling thread.
    [[nodiscard]] static double RandomJitter();
};

} // namespace Engine

/*
 * Computes the wait before a request is sent again: the server's own delay, capped, if there is
 * one, else a random share of a doubling step.
 */
#include "engine/services/RetryPolicy.h"

#include <algorithm>
#include <random>

namespace Engine {

std::chrono::milliseconds RetryPolicy::Delay(int retry, double jitter,
                                             std::optional<std::chrono::seconds> retryAfter) const {
    if (retryAfter) {
        return std::min<std::chrono::milliseconds>(*retryAfter, maxRetryAfter);
    }
    // Doubling stops at the cap, so a long run of retries cannot overflow.
    std::chrono::milliseconds step = baseDelay;
    // With the default 500 ms base and 8000 ms cap, retry 3 doubles to 4000, and a jitter of 0.5
    // gives 2000 ms.
    for (int doubled = 0; doubled < retry && step < maxDelay; ++doubled) {
        step *= 2;
    }
    // Needed when doubling overshoots: 3000, 6000, 12000 is cut to 8000.
    step = std::min(step, maxDelay);
    const double fraction = std::clamp(jitter, 0.0, 1.0);
    return std::chrono::milliseconds(
        static_cast<std::chrono::milliseconds::rep>(static_cast<double>(step.count()) * fraction));
}

double RetryPolicy::RandomJitter() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

} // namespace Engine

#pragma once

#include "engine/services/HttpTransport.h"
#include "engine/services/RetryPolicy.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// How a client that sends again waits and reports. Tests set every hook so that nothing sleeps and every
// delay is known.
struct RetryHooks {
    // Waits before the next attempt; false when the wait was cut short because the client is closing,
    // which ends the retries.
    std::function<bool(std::chrono::milliseconds)> wait;
    // Uniform in [0, 1].
    std::function<double()> jitter;
    // One line per retry; never carries a credential.
    std::function<void(std::string_view)> warn;
};

// Throttling (429) and server errors (5xx): the server may serve a later try.
[[nodiscard]] bool IsRetryableStatus(int status);

// "HTTP 503 (The service is currently unavailable.)": the status and the service's own explanation from
// a Google-style error body, one line of printable text, kept short.
[[nodiscard]] std::string HttpStatusText(const HttpResponse& response);

// Sends until an answer that is not worth retrying arrives, a failure that is not retryable happens, or
// the policy's attempts are spent; between tries it waits as the policy says (the server's Retry-After
// first). The error names `what` and the last problem.
[[nodiscard]] tl::expected<HttpResponse, std::string>
SendWithRetries(std::string_view what, const RetryPolicy& policy, const RetryHooks& hooks,
                const std::function<tl::expected<HttpResponse, HttpFailure>()>& send);

} // namespace Engine

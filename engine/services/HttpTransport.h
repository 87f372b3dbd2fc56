#pragma once

#include "engine/services/HttpEndpoint.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>
#include <vector>

namespace httplib {
class Client;
}

namespace Engine {

struct HttpResponse {
    int status = 0;
    std::string body;
    // The server's Retry-After in seconds, when it sent one as a number.
    std::optional<std::chrono::seconds> retryAfter;
    std::vector<std::pair<std::string, std::string>> headers;

    // The first value of a header, found whatever the case of its name; empty when absent.
    [[nodiscard]] std::string Header(std::string_view name) const;
};

// A request that got no answer. `retryable`: the network or the server may do better on a later try
// (refused or dropped connection, timeout); a certificate that does not verify, an answer over the size
// limit or a cancelled transport are not retryable.
struct HttpFailure {
    std::string message;
    bool retryable = false;
};

struct HttpTimeouts {
    std::chrono::seconds connect{10};
    std::chrono::seconds read{60};
    std::chrono::seconds write{30};
};

// Blocking HTTP(S) requests to one endpoint. HTTPS always verifies the server's certificate and name
// against the system's certificate authorities; redirects are not followed.
class HttpTransport {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    HttpTransport(HttpEndpoint endpoint, HttpTimeouts timeouts, const std::string& userAgent);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    [[nodiscard]] const HttpEndpoint& Endpoint() const { return _endpoint; }

    // An answer whose body (after any decompression) grows beyond this is dropped as a failure, so a
    // hostile or broken server cannot fill the memory. Unlimited unless set.
    void LimitResponseBody(std::size_t maxBytes) { _maxBodyBytes = maxBytes; }

    // `target` is the path below the endpoint's path and the query, already percent-encoded.
    [[nodiscard]] tl::expected<HttpResponse, HttpFailure> Get(std::string_view target,
                                                              const Headers& headers);
    [[nodiscard]] tl::expected<HttpResponse, HttpFailure> PostForm(std::string_view target,
                                                                   std::string_view form);
    [[nodiscard]] tl::expected<HttpResponse, HttpFailure> Post(std::string_view target,
                                                               const Headers& headers, std::string_view body,
                                                               std::string_view contentType);

    // Aborts the request in flight and refuses every later one. Safe from any thread: this is how the
    // owner of a worker ends a request that would otherwise hold it until a timeout.
    void Cancel();

    // Percent-encoding of everything but the unreserved characters, for a path segment or a query value.
    [[nodiscard]] static std::string Encode(std::string_view text);

private:
    [[nodiscard]] std::string PathOf(std::string_view target) const;
    [[nodiscard]] tl::expected<HttpResponse, HttpFailure> Send(std::string_view method,
                                                               std::string_view target,
                                                               const Headers& headers, std::string_view body,
                                                               std::string_view contentType);

    HttpEndpoint _endpoint;
    std::unique_ptr<httplib::Client> _client;
    std::size_t _maxBodyBytes = std::numeric_limits<std::size_t>::max();
    std::atomic<bool> _cancelled{false};
};

} // namespace Engine

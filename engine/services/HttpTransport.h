#pragma once

#include "engine/services/HttpEndpoint.h"

#include <chrono>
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
};

// A request that got no answer. `retryable`: the network or the server may do better on a later try
// (refused or dropped connection, timeout); a certificate that does not verify is not retryable.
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

    // `target` is the path below the endpoint's path and the query, already percent-encoded.
    [[nodiscard]] tl::expected<HttpResponse, HttpFailure> Get(std::string_view target,
                                                              const Headers& headers);
    [[nodiscard]] tl::expected<HttpResponse, HttpFailure> PostForm(std::string_view target,
                                                                   std::string_view form);

    // Percent-encoding of everything but the unreserved characters, for a path segment or a query value.
    [[nodiscard]] static std::string Encode(std::string_view text);

private:
    [[nodiscard]] std::string PathOf(std::string_view target) const;

    HttpEndpoint _endpoint;
    std::unique_ptr<httplib::Client> _client;
};

} // namespace Engine

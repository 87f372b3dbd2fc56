#pragma once

#include "engine/services/HttpEndpoint.h"

#include <chrono>
#include <cstddef>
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
    // The Location of a redirect, as the server sent it (redirects are never followed).
    std::string location;
    // The ETag the server gave the answer's content, to ask with If-None-Match next time.
    std::string etag;
};

// A request that got no answer. `retryable`: the network or the server may do better on a later try
// (refused or dropped connection, timeout); a certificate that does not verify is not retryable.
struct HttpFailure {
    std::string message;
    bool retryable = false;
};

// A Retry-After header's value in its delay form ("120"); an HTTP date or anything else gives nothing, and
// the client's own backoff applies.
[[nodiscard]] std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view text);

// The failure of an answer larger than the limit the transport was given.
[[nodiscard]] HttpFailure AnswerTooLarge(const HttpEndpoint& endpoint, std::size_t limit);

struct HttpTimeouts {
    std::chrono::seconds connect{10};
    std::chrono::seconds read{60};
    std::chrono::seconds write{30};
};

// Blocking HTTP(S) requests to one endpoint. HTTPS always verifies the server's certificate and name
// against the system's certificate authorities; redirects are not followed. A request runs on the calling
// thread; only Stop() may be called from another one. In the browser the requests go through the page's
// own HTTP (see web/BrowserHttp.h): the browser checks the certificates, and the timeouts are its own.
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
    // `body` sent as `contentType`. The answer is read up to the limit of SetMaxAnswerBytes.
    [[nodiscard]] tl::expected<HttpResponse, HttpFailure> Post(std::string_view target, std::string_view body,
                                                               std::string_view contentType,
                                                               const Headers& headers);

    // An answer to Post whose body is larger fails (not retryable) without being read further: a server
    // that sends without end cannot fill the memory. 0 (the default) sets no limit.
    void SetMaxAnswerBytes(std::size_t bytes) { _maxAnswerBytes = bytes; }
    // From any thread: ends the request in flight, which then fails as a lost connection. A connection
    // still being opened ends at its connect timeout.
    void Stop();

    // Percent-encoding of everything but the unreserved characters, for a path segment or a query value.
    [[nodiscard]] static std::string Encode(std::string_view text);

private:
    [[nodiscard]] std::string PathOf(std::string_view target) const;

    HttpEndpoint _endpoint;
    std::string _userAgent;
    std::unique_ptr<httplib::Client> _client;
    std::size_t _maxAnswerBytes = 0;
};

} // namespace Engine

/*
 * Sends blocking HTTP requests to one endpoint, through httplib in a native build and through the
 * page in a browser build. Each request joins the endpoint's path with the target in PathOf, and
 * its result becomes either an HttpResponse, whatever the status, or an HttpFailure that says
 * whether a retry makes sense. Post alone applies the answer limit, which it reads when the call
 * starts. The functions after the #endif serve both builds.
 */
#include "engine/services/HttpTransport.h"

#include <charconv>
#include <cstdint>
#ifdef __EMSCRIPTEN__
#include "engine/services/web/BrowserHttp.h"
#include "engine/services/web/BrowserHttpAnswer.h"
#else
#include <httplib.h>
#endif

namespace Engine {

#ifndef __EMSCRIPTEN__

namespace {

std::optional<std::chrono::seconds> RetryAfterSeconds(const httplib::Response& response) {
    // A missing header reads as an empty string, which ParseRetryAfter turns into nothing.
    return ParseRetryAfter(response.get_header_value("Retry-After"));
}

// Any HTTP status counts as an answer here, a 500 too; only a request without one becomes a
// failure.
tl::expected<HttpResponse, HttpFailure> Outcome(const httplib::Result& result, const HttpEndpoint& endpoint) {
    if (!result) {
        const httplib::Error error = result.error();
        std::string message = "no answer from ";
        message += endpoint.Host();
        message += " (";
        message += httplib::to_string(error);
        message += ')';
        // A bad certificate will not mend itself between two tries, so these two errors alone are
        // marked not retryable here.
        const bool certificate =
            error == httplib::Error::SSLServerVerification || error == httplib::Error::SSLLoadingCerts;
        if (certificate) {
            message += ": its certificate could not be verified";
        }
        return tl::unexpected(HttpFailure{message, !certificate});
    }
    return HttpResponse{result->status, result->body, RetryAfterSeconds(*result),
                        result->get_header_value("Location"), result->get_header_value("ETag")};
}

} // namespace

// The client is built from the member `_endpoint`, since the parameter has been moved from by
// then; `_endpoint` is declared first and so is initialised first.
HttpTransport::HttpTransport(HttpEndpoint endpoint, HttpTimeouts timeouts, const std::string& userAgent)
    : _endpoint(std::move(endpoint)), _userAgent(userAgent),
      _client(std::make_unique<httplib::Client>(_endpoint.Origin())) {
    _client->set_default_headers({{"User-Agent", userAgent}});
    _client->set_connection_timeout(timeouts.connect);
    _client->set_read_timeout(timeouts.read);
    _client->set_write_timeout(timeouts.write);
    // A 3xx reaches the caller as a plain answer, with its Location, and the request's headers go
    // to no other host.
    _client->set_follow_location(false);
    // Targets arrive encoded; a second pass would encode the '%' signs.
    _client->set_url_encode(false);
    if (_endpoint.IsHttps()) {
        _client->enable_server_certificate_verification(true);
    }
}

// Defined here because destroying the unique_ptr needs the complete httplib::Client, which the
// header only declares.
HttpTransport::~HttpTransport() = default;

tl::expected<HttpResponse, HttpFailure> HttpTransport::Get(std::string_view target, const Headers& headers) {
    httplib::Headers sent;
    for (const auto& [name, value] : headers) {
        sent.emplace(name, value);
    }
    return Outcome(_client->Get(PathOf(target), sent), _endpoint);
}

tl::expected<HttpResponse, HttpFailure> HttpTransport::PostForm(std::string_view target,
                                                                std::string_view form) {
    return Outcome(
        _client->Post(PathOf(target), form.data(), form.size(), "application/x-www-form-urlencoded"),
        _endpoint);
}

tl::expected<HttpResponse, HttpFailure> HttpTransport::Post(std::string_view target, std::string_view body,
                                                            std::string_view contentType,
                                                            const Headers& headers) {
    httplib::Request request;
    request.method = "POST";
    request.path = PathOf(target);
    request.headers.emplace("User-Agent", _userAgent);
    request.headers.emplace("Content-Type", std::string(contentType));
    for (const auto& [name, value] : headers) {
        request.headers.emplace(name, value);
    }
    request.body = std::string(body);

    // The body is gathered here rather than by the library, so that its size is checked as it arrives.
    std::string answer;
    bool tooLarge = false;
    const std::size_t limit = _maxAnswerBytes;
    // Runs once the headers are in, before the body. A declared length over the limit ends the
    // request there; a length that is missing or unreadable passes, and the count in the receiver
    // decides.
    request.response_handler = [&](const httplib::Response& response) {
        const std::string declared = response.get_header_value("Content-Length");
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(declared.data(), declared.data() + declared.size(), length);
        tooLarge =
            limit > 0 && error == std::errc{} && end == declared.data() + declared.size() && length > limit;
        return !tooLarge;
    };
    request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
        // Checked before appending, so `answer` never outgrows the limit: at 1000, a 200-byte
        // piece after 900 bytes is refused, while one that ends exactly at 1000 is taken.
        if (limit > 0 && answer.size() + size > limit) {
            tooLarge = true;
            return false;
        }
        answer.append(data, size);
        return true;
    };

    auto result = _client->send(request);
    // Has to come before Outcome: a callback that returns false makes httplib report an error,
    // which Outcome would pass on as a retryable failure.
    if (tooLarge) {
        return tl::unexpected(AnswerTooLarge(_endpoint, limit));
    }
    auto outcome = Outcome(result, _endpoint);
    if (outcome) {
        // With a content receiver set, httplib leaves the response's own body empty.
        outcome->body = std::move(answer);
    }
    return outcome;
}

void HttpTransport::Stop() {
    _client->stop();
}

#else

} // namespace Engine

// The browser build opens no sockets of its own: the page's HTTP carries the requests, so there is no
// client object.
namespace httplib {
// An empty but complete type, which is enough for the unique_ptr member to compile; the pointer
// stays null in this build.
class Client {};
} // namespace httplib

namespace Engine {

namespace {

// The browser sets the User-Agent itself and refuses a page's own.
tl::expected<HttpResponse, HttpFailure> Request(const HttpEndpoint& endpoint, std::string_view method,
                                                std::string path, const HttpTransport::Headers& headers,
                                                std::string_view body, std::size_t maxAnswerBytes) {
    BrowserHttpRequest request{std::string(method), endpoint.Origin() + path, headers, std::string(body)};
    return ReadBrowserAnswer(SendInBrowser(request), endpoint, maxAnswerBytes);
}

} // namespace

HttpTransport::HttpTransport(HttpEndpoint endpoint, HttpTimeouts /*timeouts*/, const std::string& userAgent)
    : _endpoint(std::move(endpoint)), _userAgent(userAgent) {}

HttpTransport::~HttpTransport() = default;

tl::expected<HttpResponse, HttpFailure> HttpTransport::Get(std::string_view target, const Headers& headers) {
    return Request(_endpoint, "GET", PathOf(target), headers, {}, 0);
}

tl::expected<HttpResponse, HttpFailure> HttpTransport::PostForm(std::string_view target,
                                                                std::string_view form) {
    return Request(_endpoint, "POST", PathOf(target), {{"Content-Type", "application/x-www-form-urlencoded"}},
                   form, 0);
}

tl::expected<HttpResponse, HttpFailure> HttpTransport::Post(std::string_view target, std::string_view body,
                                                            std::string_view contentType,
                                                            const Headers& headers) {
    Headers sent{{"Content-Type", std::string(contentType)}};
    sent.insert(sent.end(), headers.begin(), headers.end());
    return Request(_endpoint, "POST", PathOf(target), sent, body, _maxAnswerBytes);
}

// A request in the browser runs to its end on the only thread there is: nothing can be in flight here.
void HttpTransport::Stop() {}

#endif

// Not retryable, so SendWithRetries gives up at once instead of fetching the same large answer
// again.
HttpFailure AnswerTooLarge(const HttpEndpoint& endpoint, std::size_t limit) {
    return HttpFailure{"the answer from " + endpoint.Host() + " is larger than " + std::to_string(limit) +
                           " bytes; it was not read",
                       false};
}

std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view text) {
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be one number of seconds: "120" gives 120, while "120 s", "-5" and a
    // date give nothing.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || seconds < 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

std::string HttpTransport::PathOf(std::string_view target) const {
    std::string path = _endpoint.Path();
    path += target;
    // Nothing is put between the two parts, so a target brings its own '/': "/api" and "/v1/x"
    // give "/api/v1/x". An empty path and an empty target give "/".
    if (path.empty() || path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    return path;
}

std::string HttpTransport::Encode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, as a negative char would shift to a negative index. The byte 0x2F ('/') gives
        // Hex[2] and Hex[15], so "%2F"; a UTF-8 character is encoded byte by byte.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace Engine

#include "engine/services/HttpTransport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <httplib.h>

namespace Engine {

namespace {

std::optional<std::chrono::seconds> RetryAfterSeconds(const httplib::Response& response) {
    // Only the delay form; an HTTP date falls back to the client's own backoff.
    const std::string text = response.get_header_value("Retry-After");
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || seconds < 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

// What stopped a request early, beyond what the library reports as a cancelled request.
enum class Stop { None, TooLarge, Cancelled };

tl::expected<HttpResponse, HttpFailure> Outcome(const httplib::Result& result, const HttpEndpoint& endpoint,
                                                Stop stop, std::size_t maxBodyBytes, std::string body) {
    if (!result) {
        const httplib::Error error = result.error();
        std::string message = "no answer from ";
        message += endpoint.Host();
        if (stop == Stop::TooLarge) {
            message += ": its answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
            return tl::unexpected(HttpFailure{message, false});
        }
        if (stop == Stop::Cancelled) {
            message += ": the request was cancelled";
            return tl::unexpected(HttpFailure{message, false});
        }
        message += " (";
        message += httplib::to_string(error);
        message += ')';
        const bool certificate =
            error == httplib::Error::SSLServerVerification || error == httplib::Error::SSLLoadingCerts;
        if (certificate) {
            message += ": its certificate could not be verified";
        }
        return tl::unexpected(HttpFailure{message, !certificate});
    }
    HttpResponse response{result->status, std::move(body), RetryAfterSeconds(*result), {}};
    for (const auto& [name, value] : result->headers) {
        response.headers.emplace_back(name, value);
    }
    return response;
}

} // namespace

std::string HttpResponse::Header(std::string_view name) const {
    const auto sameName = [name](const std::pair<std::string, std::string>& header) {
        return header.first.size() == name.size() &&
               std::equal(name.begin(), name.end(), header.first.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    const auto found = std::find_if(headers.begin(), headers.end(), sameName);
    return found != headers.end() ? found->second : std::string();
}

HttpTransport::HttpTransport(HttpEndpoint endpoint, HttpTimeouts timeouts, const std::string& userAgent)
    : _endpoint(std::move(endpoint)), _client(std::make_unique<httplib::Client>(_endpoint.Origin())) {
    _client->set_default_headers({{"User-Agent", userAgent}});
    _client->set_connection_timeout(timeouts.connect);
    _client->set_read_timeout(timeouts.read);
    _client->set_write_timeout(timeouts.write);
    _client->set_follow_location(false);
    // Targets arrive encoded; a second pass would encode the '%' signs.
    _client->set_url_encode(false);
    if (_endpoint.IsHttps()) {
        _client->enable_server_certificate_verification(true);
    }
}

HttpTransport::~HttpTransport() = default;

tl::expected<HttpResponse, HttpFailure> HttpTransport::Get(std::string_view target, const Headers& headers) {
    return Send("GET", target, headers, {}, {});
}

tl::expected<HttpResponse, HttpFailure> HttpTransport::PostForm(std::string_view target,
                                                                std::string_view form) {
    return Send("POST", target, {}, form, "application/x-www-form-urlencoded");
}

tl::expected<HttpResponse, HttpFailure> HttpTransport::Post(std::string_view target, const Headers& headers,
                                                            std::string_view body,
                                                            std::string_view contentType) {
    return Send("POST", target, headers, body, contentType);
}

void HttpTransport::Cancel() {
    _cancelled.store(true);
    _client->stop();
}

tl::expected<HttpResponse, HttpFailure> HttpTransport::Send(std::string_view method, std::string_view target,
                                                            const Headers& headers, std::string_view body,
                                                            std::string_view contentType) {
    if (_cancelled.load()) {
        return tl::unexpected(
            HttpFailure{"no answer from " + _endpoint.Host() + ": the request was cancelled"});
    }
    httplib::Request request;
    request.method = std::string(method);
    request.path = PathOf(target);
    for (const auto& [name, value] : headers) {
        request.headers.emplace(name, value);
    }
    if (method == "POST") {
        request.body = std::string(body);
        request.headers.emplace("Content-Type", std::string(contentType));
    }
    // The body is gathered here rather than by the library, so that its size is checked as it arrives.
    std::string received;
    Stop stop = Stop::None;
    request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (_cancelled.load()) {
            stop = Stop::Cancelled;
            return false;
        }
        if (length > _maxBodyBytes - received.size()) {
            stop = Stop::TooLarge;
            return false;
        }
        received.append(data, length);
        return true;
    };
    request.progress = [&](std::uint64_t, std::uint64_t) {
        if (_cancelled.load()) {
            stop = Stop::Cancelled;
            return false;
        }
        return true;
    };
    httplib::Result result = _client->send(request);
    if (!result && _cancelled.load() && stop == Stop::None) {
        stop = Stop::Cancelled;
    }
    return Outcome(result, _endpoint, stop, _maxBodyBytes, std::move(received));
}

std::string HttpTransport::PathOf(std::string_view target) const {
    std::string path = _endpoint.Path();
    path += target;
    if (path.empty() || path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    return path;
}

std::string HttpTransport::Encode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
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

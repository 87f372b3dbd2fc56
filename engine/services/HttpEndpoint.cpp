/*
 * Splits a service address into scheme, host, port and path, and puts the first three together
 * again for opening a connection. Parse works on views into the caller's text and copies host and
 * path only once every check has passed. A refusal quotes the whole address with the reason.
 */
#include "engine/services/HttpEndpoint.h"

#include <algorithm>
#include <charconv>

namespace Engine {

namespace {

tl::unexpected<std::string> Refused(std::string_view url, std::string_view reason) {
    std::string message = "the address '";
    message += url;
    message += "' ";
    message += reason;
    return tl::unexpected(message);
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

bool HttpEndpoint::IsLoopbackHost(std::string_view host) {
    // Digits and dots alone are asked for because a name such as 127.example.com also starts with
    // "127." but can lead to another machine.
    const bool dottedNumbers =
        std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    return host == "localhost" || (host.starts_with("127.") && dottedNumbers);
}

tl::expected<HttpEndpoint, std::string> HttpEndpoint::Parse(std::string_view url) {
    HttpEndpoint endpoint;
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        endpoint._https = false;
        endpoint._port = 80;
        rest = url.substr(7);
    } else {
        return Refused(url, "is not an http(s) address");
    }

    // find gives npos when there is no '/', which min turns into the length: the whole rest is
    // then the authority and the path is empty.
    const std::size_t pathStart = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view path = rest.substr(pathStart);
    if (path.find_first_of("?#") != std::string_view::npos) {
        return Refused(url, "must not carry a query or fragment");
    }
    while (path.ends_with('/')) {
        path.remove_suffix(1);
    }

    const std::string_view host = authority.substr(0, std::min(authority.find(':'), authority.size()));
    const std::string_view portText = authority.substr(host.size());
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostCharacter)) {
        return Refused(url, "has no valid host name");
    }
    if (!portText.empty()) {
        const char* const first = portText.data() + 1;
        const char* const last = portText.data() + portText.size();
        int port = 0;
        const auto [end, error] = std::from_chars(first, last, port);
        // A lone ':' leaves no digits and fails, as do trailing characters ("80x") and numbers
        // outside 1 to 65535.
        if (error != std::errc{} || end != last || port < 1 || port > 65535) {
            return Refused(url, "has no valid port");
        }
        endpoint._port = port;
    }
    if (!endpoint._https && !IsLoopbackHost(host)) {
        return Refused(url, "must use https (plain http is only for this machine)");
    }
    endpoint._host = std::string(host);
    endpoint._path = std::string(path);
    return endpoint;
}

std::string HttpEndpoint::Origin() const {
    std::string origin = _https ? "https://" : "http://";
    origin += _host;
    origin += ':';
    origin += std::to_string(_port);
    return origin;
}

} // namespace Engine

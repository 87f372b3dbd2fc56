#pragma once

#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// Where a service is reached: "https://host[:port][/path]". Plain http is accepted for loopback hosts
// only, so a test can run a local server while nothing real ever travels unencrypted.
class HttpEndpoint {
public:
    [[nodiscard]] static tl::expected<HttpEndpoint, std::string> Parse(std::string_view url);

    [[nodiscard]] bool IsHttps() const { return _https; }
    [[nodiscard]] const std::string& Host() const { return _host; }
    [[nodiscard]] int Port() const { return _port; }
    // The path without a trailing '/', empty for the server's root.
    [[nodiscard]] const std::string& Path() const { return _path; }
    // "scheme://host:port", what a connection is opened to.
    [[nodiscard]] std::string Origin() const;

    [[nodiscard]] static bool IsLoopbackHost(std::string_view host);

private:
    bool _https = true;
    std::string _host;
    int _port = 443;
    std::string _path;
};

} // namespace Engine

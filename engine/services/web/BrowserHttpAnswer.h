#pragma once

#include "engine/services/HttpEndpoint.h"
#include "engine/services/HttpTransport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// What the browser hands back for one request, before it is read as an answer.
struct BrowserHttpResult {
    // 0 when there is no answer the page may read: the host could not be reached, the browser did not
    // trust its certificate, or a cross-origin answer came without the headers that let the page see it.
    int status = 0;
    // The answer's headers as the browser lists them, one "Name: value" per CRLF-ended line.
    std::string headers;
    std::string body;
    // The browser followed a redirect to get this answer (it cannot be told not to).
    bool redirected = false;
};

// The value of the header `name` (any case) in such a list; empty when it is not there.
[[nodiscard]] std::string BrowserHeaderValue(std::string_view headers, std::string_view name);

// The answer as the desktop's transport gives it: the same fields, the same failures and their texts
// where the browser tells enough to make them. A redirect the browser followed is refused, since the
// desktop follows none; an answer larger than `maxAnswerBytes` (0: no limit) is refused as there.
[[nodiscard]] tl::expected<HttpResponse, HttpFailure>
ReadBrowserAnswer(const BrowserHttpResult& result, const HttpEndpoint& endpoint, std::size_t maxAnswerBytes);

} // namespace Engine

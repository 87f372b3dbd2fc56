/*
 * Turns the raw outcome of a browser request into the response or failure that the transport's
 * callers expect. The checks run from status to redirect to size, and headers are looked up only
 * for an answer that passes all three.
 */
#include "engine/services/web/BrowserHttpAnswer.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

// The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can be.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // For " ab " first is 1 and the last kept character is at 2, so 2 - 1 + 1 = 2 characters
    // remain.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::string BrowserHeaderValue(std::string_view headers, std::string_view name) {
    while (!headers.empty()) {
        const auto end = headers.find('\n');
        std::string_view line = headers.substr(0, end);
        // A last line without a line break has no end position; the whole rest is then consumed,
        // so the loop ends.
        headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto colon = line.find(':');
        // Only the first colon splits the line, so a value may hold colons itself. The first
        // matching header wins.
        if (colon != std::string_view::npos && SameName(Trimmed(line.substr(0, colon)), name)) {
            return std::string(Trimmed(line.substr(colon + 1)));
        }
    }
    return {};
}

tl::expected<HttpResponse, HttpFailure>
ReadBrowserAnswer(const BrowserHttpResult& result, const HttpEndpoint& endpoint, std::size_t maxAnswerBytes) {
    if (result.status == 0) {
        // The browser says no more than this; a later try may find the network or the server back.
        return tl::unexpected(HttpFailure{"no answer from " + endpoint.Host() +
                                              " (the browser could not reach it or read its answer)",
                                          true});
    }
    if (result.redirected) {
        return tl::unexpected(HttpFailure{"the answer from " + endpoint.Host() +
                                              " came through a redirect; redirects are not followed",
                                          false});
    }
    if (maxAnswerBytes > 0 && result.body.size() > maxAnswerBytes) {
        return tl::unexpected(AnswerTooLarge(endpoint, maxAnswerBytes));
    }
    // Any other status, such as 404 or 500, is passed on as a response, not as a failure.
    return HttpResponse{
        result.status, result.body, ParseRetryAfter(BrowserHeaderValue(result.headers, "Retry-After")),
        BrowserHeaderValue(result.headers, "Location"), BrowserHeaderValue(result.headers, "ETag")};
}

} // namespace Engine

/*
 * Repeats a request while its outcome looks temporary, and words the outcomes for people to read.
 * SendWithRetries calls `send`, hands back the first answer whose status is not retryable, and
 * otherwise asks the policy for a delay and waits through the hooks. A status such as 404
 * therefore comes back as a value, so callers still check it, while a 503 that outlasts the
 * attempts becomes an error text. HttpStatusText builds its text from the status and from the
 * redirect's host or the error body.
 */
#include "engine/services/HttpRetry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

constexpr std::size_t MaxReasonLength = 300;

std::string ServerReason(const std::string& body) {
    // With exceptions off, a body that is not JSON gives a discarded value, which is no object, so
    // the reason stays empty.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    std::string reason;
    if (reply.is_object()) {
        const auto error = reply.find("error");
        if (error != reply.end() && error->is_object() && error->contains("message") &&
            (*error)["message"].is_string()) {
            reason = (*error)["message"].get<std::string>();
        } else if (error != reply.end() && error->is_string()) {
            reason = error->get<std::string>();
            const auto description = reply.find("error_description");
            if (description != reply.end() && description->is_string()) {
                reason += ": ";
                reason += description->get<std::string>();
            }
        }
    }
    std::replace_if(
        reason.begin(), reason.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    if (reason.size() > MaxReasonLength) {
        // Cut before a whole character: the answer's text is UTF-8, and so stays the message.
        std::size_t cut = MaxReasonLength;
        // Bytes of the form 10xxxxxx continue a character. If a three-byte character starts at
        // 299, byte 300 is such a byte, so the cut moves back to 299 and drops the character
        // whole.
        while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        reason.resize(cut);
        reason += "...";
    }
    return reason;
}

// Where a redirect points, by host only: the rest of the address may carry anything.
std::string RedirectReason(const HttpResponse& response) {
    const std::string& location = response.location;
    const std::size_t scheme = location.find("://");
    if (scheme == std::string::npos) {
        return "a redirect, not followed";
    }
    std::string host = location.substr(scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const std::size_t credentials = host.rfind('@'); credentials != std::string::npos) {
        host.erase(0, credentials + 1);
    }
    host = host.substr(0, std::min<std::size_t>(host.find(':'), 100));
    // Bytes above 127 are caught whether char is signed (below ' ') or unsigned (above '~').
    std::replace_if(
        host.begin(), host.end(), [](char c) { return c <= ' ' || c > '~'; }, '?');
    return "a redirect to " + host + ", not followed";
}

// Cuts to tenths without rounding: 1250 ms gives "1.2 s".
std::string Seconds(std::chrono::milliseconds delay) {
    std::string text = std::to_string(delay.count() / 1000);
    text += '.';
    text += std::to_string(delay.count() % 1000 / 100);
    text += " s";
    return text;
}

} // namespace

bool IsRetryableStatus(int status) {
    return status == 429 || (status >= 500 && status <= 599);
}

std::string HttpStatusText(const HttpResponse& response) {
    std::string text = "HTTP ";
    text += std::to_string(response.status);
    const bool redirect = response.status >= 300 && response.status < 400 && response.status != 304;
    const std::string reason = redirect ? RedirectReason(response) : ServerReason(response.body);
    if (!reason.empty()) {
        text += " (";
        text += reason;
        text += ')';
    }
    return text;
}

tl::expected<HttpResponse, std::string>
SendWithRetries(std::string_view what, const RetryPolicy& policy, const RetryHooks& hooks,
                const std::function<tl::expected<HttpResponse, HttpFailure>()>& send) {
    std::string problem;
    // A policy of zero or fewer attempts still sends once.
    const int attempts = std::max(policy.maxAttempts, 1);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        auto result = send();
        if (result && !IsRetryableStatus(result->status)) {
            return std::move(*result);
        }
        problem = std::string(what);
        problem += ": ";
        problem += result ? HttpStatusText(*result) : result.error().message;
        if (!result && !result.error().retryable) {
            return tl::unexpected(problem);
        }
        // No wait after the last try, as nothing would follow it.
        if (attempt + 1 == attempts) {
            break;
        }
        // `attempt` counts from 0 here. jitter and wait are called unchecked and so must be set;
        // only warn may be empty.
        const auto delay = policy.Delay(attempt, hooks.jitter(), result ? result->retryAfter : std::nullopt);
        if (hooks.warn) {
            hooks.warn(problem + "; trying again in " + Seconds(delay));
        }
        if (!hooks.wait(delay)) {
            return tl::unexpected(problem + "; the client is closing");
        }
    }
    problem += "; gave up after ";
    problem += std::to_string(attempts);
    problem += attempts == 1 ? " attempt" : " attempts";
    return tl::unexpected(problem);
}

} // namespace Engine

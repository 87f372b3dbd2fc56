/*
 * Posts a request body to the collect address, or to its debug twin when validating, and turns the
 * answer into an Outcome. Send tests for a transport failure first and then the status by ranges;
 * whatever matches none of them ends as Stop. Retrying, waiting and keeping the events are left to
 * the caller.
 */
#include "engine/services/AnalyticsUploader.h"

#include <algorithm>

namespace Engine {

namespace {

// Too many requests (429) and server errors may pass with time. Other refusals, such as 400 or
// 404, would meet the same request again.
bool IsRetryableStatus(int status) {
    return status == 429 || (status >= 500 && status <= 599);
}

std::string Status(int status) {
    return "HTTP " + std::to_string(status);
}

} // namespace

AnalyticsUploader::AnalyticsUploader(HttpEndpoint endpoint, std::string apiSecret, bool validate,
                                     HttpTimeouts timeouts, const std::string& userAgent,
                                     std::size_t maxAnswerBytes)
    : _transport(std::move(endpoint), timeouts, userAgent), _apiSecret(std::move(apiSecret)),
      _validate(validate) {
    _transport.SetMaxAnswerBytes(maxAnswerBytes);
}

AnalyticsUploader::Outcome AnalyticsUploader::Send(std::string_view stream, std::string_view streamId,
                                                   std::string_view body) {
    std::string target = _validate ? "/debug/mp/collect?" : "/mp/collect?";
    // The stream goes in unencoded as the name of a query parameter; only the two values are
    // encoded.
    target += stream;
    target += '=';
    target += HttpTransport::Encode(streamId);
    target += "&api_secret=";
    target += HttpTransport::Encode(_apiSecret);

    const auto answer = _transport.Post(target, body, "application/json", {});
    if (!answer) {
        const auto kind = answer.error().retryable ? Outcome::Kind::TryAgain : Outcome::Kind::Stop;
        return Outcome{kind, answer.error().message, std::nullopt, {}};
    }
    const int status = answer->status;
    if (status >= 200 && status <= 299) {
        if (!_validate) {
            return Outcome{};
        }
        auto messages = MeasurementProtocol::ParseValidationAnswer(answer->body);
        if (!messages) {
            return Outcome{
                Outcome::Kind::Stop, Status(status) + ", but " + messages.error(), std::nullopt, {}};
        }
        // Delivered means here that the validation server answered readably; its findings may
        // still name faults in the events.
        return Outcome{Outcome::Kind::Delivered, {}, std::nullopt, std::move(*messages)};
    }
    if (status >= 300 && status <= 399) {
        return Outcome{Outcome::Kind::Stop, RedirectProblem(*answer), std::nullopt, {}};
    }
    if (IsRetryableStatus(status)) {
        // The only outcome that carries the server's requested wait, if it sent one.
        return Outcome{Outcome::Kind::TryAgain, Status(status), answer->retryAfter, {}};
    }
    return Outcome{
        Outcome::Kind::Stop, Status(status) + ": the service refused the request", std::nullopt, {}};
}

std::string AnalyticsUploader::RedirectProblem(const HttpResponse& response) const {
    std::string problem = Status(response.status) + " redirects ";
    const std::string& location = response.location;
    const auto scheme = location.find("://");
    if (scheme == std::string::npos) {
        problem += "elsewhere on the same host";
    } else {
        // Only the host is told: the rest of the address may quote the request, secret and all.
        std::string host =
            location.substr(scheme + 3, location.find_first_of("/?#", scheme + 3) - scheme - 3);
        // The user part goes before the port, since it may hold a colon itself: "u:p@host:8443"
        // becomes "host:8443" and then "host". Cutting at the first colon would leave "u".
        host.erase(0, host.find('@') == std::string::npos ? 0 : host.rfind('@') + 1);
        // Without a port, find gives npos, and erase throws for a position past the end; min turns
        // that into erasing nothing.
        host.erase(std::min(host.find(':'), host.size()));
        // The host comes from the answer, so only letters, digits, hyphens and dots, at most 100
        // of them, reach the log.
        std::erase_if(host, [](char c) {
            return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.');
        });
        host.resize(std::min<std::size_t>(host.size(), 100));
        problem +=
            host == Endpoint().Host() ? "elsewhere on the same host" : "to another host (" + host + ")";
    }
    problem += "; redirects are not followed";
    return problem;
}

} // namespace Engine

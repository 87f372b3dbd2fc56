#pragma once

#include "engine/services/HttpTransport.h"
#include "engine/services/MeasurementProtocol.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Sends one collect request at a time and says what its answer means for the events in it: delivered, to
// be sent again later (throttling, a server error, a lost connection), or not to be sent again during this
// run (a refusal, a redirect, an answer too large to read, a server whose certificate does not verify).
// The API secret travels only in the request's query: no message here ever holds it.
class AnalyticsUploader {
public:
    struct Outcome {
        enum class Kind { Delivered, TryAgain, Stop };
        Kind kind = Kind::Delivered;
        // What went wrong, for the log.
        std::string problem;
        std::optional<std::chrono::seconds> retryAfter;
        // The validation server's findings, when validating.
        std::vector<MeasurementProtocol::ValidationMessage> validation;
    };

    // `validate`: send to the validation server, which checks the events and records none of them.
    AnalyticsUploader(HttpEndpoint endpoint, std::string apiSecret, bool validate, HttpTimeouts timeouts,
                      const std::string& userAgent, std::size_t maxAnswerBytes);

    // `stream` is "measurement_id" (a web data stream) or "firebase_app_id" (an app stream).
    [[nodiscard]] Outcome Send(std::string_view stream, std::string_view streamId, std::string_view body);
    // From any thread: ends the request in flight (see HttpTransport::Stop).
    void Stop() { _transport.Stop(); }

    [[nodiscard]] bool Validating() const { return _validate; }
    [[nodiscard]] const HttpEndpoint& Endpoint() const { return _transport.Endpoint(); }

private:
    [[nodiscard]] std::string RedirectProblem(const HttpResponse& response) const;

    HttpTransport _transport;
    std::string _apiSecret;
    bool _validate;
};

} // namespace Engine

#pragma once

#include "engine/services/HttpTransport.h"
#include "engine/services/JwtSigner.h"
#include "engine/services/RetryPolicy.h"
#include "engine/services/ServiceAccountCredentials.h"
#include "engine/services/SpreadsheetAnswers.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <variant>
#include <vector>

namespace Engine {

// Where the client connects and how it waits. Empty hooks take the system's clock, a real sleep and a
// random jitter; tests set them so that nothing sleeps and every delay is known.
struct SpreadsheetClientOptions {
    static constexpr std::string_view DefaultApiBaseUrl = "https://sheets.googleapis.com";

    std::string apiBaseUrl = std::string(DefaultApiBaseUrl);
    // Sent as the user agent, so the service's logs show which program asked.
    std::string applicationName = "Korvane";
    // Empty: the token endpoint named in the key file.
    std::string tokenUri;
    RetryPolicy retry;
    HttpTimeouts timeouts;
    // Seconds since 1970, UTC.
    std::function<std::int64_t()> unixNow;
    std::function<void(std::chrono::milliseconds)> sleep;
    // Uniform in [0, 1].
    std::function<double()> jitter;
};

// Reads cell values of an online spreadsheet as a service account: a signed assertion is exchanged for
// an access token, which is kept until shortly before it expires, and each range is one values request.
// Throttling, server errors and lost connections are retried with backoff; refusals are reported at
// once. Blocking: for tools, not for the game's frame loop.
class SpreadsheetClient {
public:
    using Cell = SpreadsheetAnswers::Cell;
    using Row = SpreadsheetAnswers::Row;

    static constexpr std::string_view Scope = "https://www.googleapis.com/auth/spreadsheets.readonly";

    [[nodiscard]] static tl::expected<std::unique_ptr<SpreadsheetClient>, std::string>
    Create(ServiceAccountCredentials credentials, SpreadsheetClientOptions options);

    // The rows of `rangeA1` in the spreadsheet `sheetId`, top to bottom, unformatted: a number shown as
    // "25%" or "1,000" comes as 0.25 or 1000, a formula as its result. The service leaves out empty
    // cells at the end of a row and empty rows at the end, and refuses a range that reaches past the
    // sheet's grid; a sheet's name alone ('Levels') is all of its cells, whatever its size.
    [[nodiscard]] tl::expected<std::vector<Row>, std::string> GetValues(std::string_view sheetId,
                                                                        std::string_view rangeA1);

    [[nodiscard]] const std::string& ClientEmail() const { return _clientEmail; }

private:
    // Only Create makes a client, after checking its parts.
    struct Key {
        explicit Key() = default;
    };

public:
    SpreadsheetClient(Key key, std::string clientEmail, std::string tokenUri, JwtSigner signer,
                      std::unique_ptr<HttpTransport> api, std::unique_ptr<HttpTransport> token,
                      SpreadsheetClientOptions options);

private:
    [[nodiscard]] tl::expected<std::string, std::string> AccessToken();
    [[nodiscard]] tl::expected<HttpResponse, std::string>
    SendWithRetries(std::string_view what,
                    const std::function<tl::expected<HttpResponse, HttpFailure>()>& send);
    [[nodiscard]] std::string Refusal(const HttpResponse& response, std::string_view sheetId) const;

    std::string _clientEmail;
    std::string _tokenUri;
    JwtSigner _signer;
    std::unique_ptr<HttpTransport> _api;
    std::unique_ptr<HttpTransport> _token;
    SpreadsheetClientOptions _options;
    std::string _accessToken;
    std::int64_t _refreshAt = 0;
};

} // namespace Engine

/*
 * Reads cell ranges from the spreadsheet service on behalf of a service account. Create checks the
 * key and both addresses and builds the client; GetValues then obtains an access token, sends the
 * request and has SpreadsheetAnswers read the rows. AccessToken exchanges a signed assertion for a
 * token and keeps it in _accessToken until _refreshAt, so one exchange can serve many reads. Both
 * requests go through SendWithRetries. The token and its renewal time are used without a lock
 * here, so calls on one client must not overlap.
 */
#include "engine/services/SpreadsheetClient.h"

#include "engine/core/Log.h"
#include "engine/services/HttpRetry.h"
#include "engine/services/SpreadsheetAnswers.h"

#include <algorithm>
#include <thread>

namespace Engine {

namespace {

// A token is renewed this long before the service would stop taking it.
constexpr std::int64_t RenewalMargin = 60;

std::int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ThreadSleep(std::chrono::milliseconds delay) {
    std::this_thread::sleep_for(delay);
}

// An id of 1 to 200 characters passes. The ranges are spelled out because isalnum depends on the
// locale and is undefined for negative char values.
bool IsPlainSheetId(std::string_view id) {
    return !id.empty() && id.size() <= 200 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

} // namespace

tl::expected<std::unique_ptr<SpreadsheetClient>, std::string>
SpreadsheetClient::Create(ServiceAccountCredentials credentials, SpreadsheetClientOptions options) {
    // The client is given the signer, not the key text; credentials belongs to this call, and its
    // destructor wipes that text.
    auto signer = JwtSigner::FromPem(credentials.PrivateKeyPem(), credentials.Origin());
    if (!signer) {
        return tl::unexpected(signer.error());
    }
    const auto api = HttpEndpoint::Parse(options.apiBaseUrl);
    if (!api) {
        return tl::unexpected(std::string("spreadsheet service: ").append(api.error()));
    }
    // This address is both where the assertion is posted and the one written into its claims, so
    // an override changes both.
    std::string tokenUri = options.tokenUri.empty() ? credentials.TokenUri() : options.tokenUri;
    const auto token = HttpEndpoint::Parse(tokenUri);
    if (!token) {
        return tl::unexpected(std::string("token endpoint: ").append(token.error()));
    }
    // The hooks are later used without a check, so empty ones get working defaults now.
    if (!options.unixNow) {
        options.unixNow = SystemUnixSeconds;
    }
    if (!options.sleep) {
        options.sleep = ThreadSleep;
    }
    if (!options.jitter) {
        options.jitter = RetryPolicy::RandomJitter;
    }
    options.retry.maxAttempts = std::max(options.retry.maxAttempts, 1);
    auto apiTransport = std::make_unique<HttpTransport>(*api, options.timeouts, options.applicationName);
    auto tokenTransport = std::make_unique<HttpTransport>(*token, options.timeouts, options.applicationName);
    return std::make_unique<SpreadsheetClient>(Key{}, credentials.ClientEmail(), std::move(tokenUri),
                                               std::move(*signer), std::move(apiTransport),
                                               std::move(tokenTransport), std::move(options));
}

SpreadsheetClient::SpreadsheetClient(Key /*key*/, std::string clientEmail, std::string tokenUri,
                                     JwtSigner signer, std::unique_ptr<HttpTransport> api,
                                     std::unique_ptr<HttpTransport> token, SpreadsheetClientOptions options)
    : _clientEmail(std::move(clientEmail)), _tokenUri(std::move(tokenUri)), _signer(std::move(signer)),
      _api(std::move(api)), _token(std::move(token)), _options(std::move(options)) {}

tl::expected<std::vector<SpreadsheetClient::Row>, std::string>
SpreadsheetClient::GetValues(std::string_view sheetId, std::string_view rangeA1) {
    // The identifier becomes a path segment: a plain identifier cannot reach another path.
    if (!IsPlainSheetId(sheetId)) {
        return tl::unexpected(std::string("the spreadsheet id must be letters, digits, '-' and '_' only"));
    }
    const auto accessToken = AccessToken();
    if (!accessToken) {
        return tl::unexpected(accessToken.error());
    }
    std::string target = "/v4/spreadsheets/";
    target += sheetId;
    target += "/values/";
    // Encoded because a range such as Sheet 1!A1:B2 holds a space, which a request path cannot
    // carry as it is; the id needs no encoding after its check.
    target += HttpTransport::Encode(rangeA1);
    // Unformatted, so that what a cell shows in the spreadsheet's locale ("1,000", "25%") never reaches
    // the import: a cell reads the same online as in a saved workbook.
    target += "?majorDimension=ROWS&valueRenderOption=UNFORMATTED_VALUE";
    const HttpTransport::Headers headers{{"Authorization", std::string("Bearer ").append(*accessToken)}};

    const auto response = SendWithRetries("spreadsheet service", [&] { return _api->Get(target, headers); });
    if (!response) {
        return tl::unexpected(response.error());
    }
    if (response->status != 200) {
        if (response->status == 401) {
            // This call still fails, but the next one finds no token and asks for a new one
            // instead of repeating the refused one until _refreshAt.
            _accessToken.clear();
        }
        return tl::unexpected(Refusal(*response, sheetId));
    }
    return SpreadsheetAnswers::ParseValues(response->body);
}

tl::expected<std::string, std::string> SpreadsheetClient::AccessToken() {
    const std::int64_t now = _options.unixNow();
    // The empty test matters after a 401, when the token is gone but _refreshAt may still lie
    // ahead.
    if (!_accessToken.empty() && now < _refreshAt) {
        return _accessToken;
    }
    // Signed once, before the retries, so repeated sends below carry the same assertion.
    const auto assertion = _signer.Sign(JwtClaims{_clientEmail, std::string(Scope), _tokenUri, now});
    if (!assertion) {
        return tl::unexpected(assertion.error());
    }
    std::string form = "grant_type=";
    form += HttpTransport::Encode("urn:ietf:params:oauth:grant-type:jwt-bearer");
    form += "&assertion=";
    form += HttpTransport::Encode(*assertion);

    const auto response = SendWithRetries("token endpoint", [&] { return _token->PostForm("", form); });
    if (!response) {
        return tl::unexpected(response.error());
    }
    std::string refused = "the token endpoint ";
    refused += _token->Endpoint().Host();
    refused += " refused the service account ";
    refused += _clientEmail;
    refused += ": ";
    if (response->status != 200) {
        return tl::unexpected(refused + HttpStatusText(*response));
    }
    auto accepted = SpreadsheetAnswers::ParseAccessToken(response->body, JwtSigner::Lifetime);
    if (!accepted) {
        return tl::unexpected(refused + accepted.error());
    }
    _accessToken = std::move(accepted->token);
    // Counted from the clock read before the request, so a slow exchange only makes the renewal
    // earlier. With now = 1000 and a lifetime of 3600, the token is reused through 4539 and
    // renewed at 4540; a lifetime of 30 gives _refreshAt = 1000, so the token serves this call
    // alone.
    _refreshAt = now + std::max<std::int64_t>(accepted->lifetimeSeconds - RenewalMargin, 0);
    return _accessToken;
}

tl::expected<HttpResponse, std::string>
SpreadsheetClient::SendWithRetries(std::string_view what,
                                   const std::function<tl::expected<HttpResponse, HttpFailure>()>& send) {
    const RetryHooks hooks{[this](std::chrono::milliseconds delay) {
                               _options.sleep(delay);
                               return true;
                           },
                           _options.jitter, [](std::string_view line) { Debug::LogWarning(line); }};
    // Qualified, since the member of the same name hides the free function from an unqualified
    // call.
    return Engine::SendWithRetries(what, _options.retry, hooks, send);
}

// Adds a hint to the status text for 401, 403 and 404; another status, such as 500, gets the
// status text alone. The id echoed for a 404 has already passed IsPlainSheetId in GetValues.
std::string SpreadsheetClient::Refusal(const HttpResponse& response, std::string_view sheetId) const {
    std::string message = "spreadsheet service: ";
    message += HttpStatusText(response);
    switch (response.status) {
    case 401:
        message += "; the access token was not accepted";
        break;
    case 403:
        message += "; share the spreadsheet with ";
        message += _clientEmail;
        message += " (Viewer is enough) and check that the Sheets API is enabled for its project";
        break;
    case 404:
        message += "; no spreadsheet has the id '";
        message += sheetId;
        message += "'";
        break;
    default:
        break;
    }
    return message;
}

} // namespace Engine

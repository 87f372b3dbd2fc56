// The remote configuration's fetch answer and kept values, the installations service's answers and kept
// installation, the analytics validation server's answer (and the upload's checks of texts), the
// spreadsheet service's values and token answers, and the services' refusals. Besides not crashing or
// hanging, whatever a reader accepts is safe to keep, log and send on, and a kept file that is accepted
// writes back to a file that reads the same.

#include "engine/services/HttpRetry.h"
#include "engine/services/InstallationsProtocol.h"
#include "engine/services/MeasurementProtocol.h"
#include "engine/services/RemoteConfigProtocol.h"
#include "engine/services/SpreadsheetAnswers.h"
#include "tests/fuzz/checks/ReaderChecks.h"

#include <algorithm>

namespace ReaderChecks {

namespace {

using Engine::MeasurementProtocol;

// A token or id that goes into a request's header or path.
bool Printable(std::string_view text) {
    // Bytes from 0x80 up fail whether char is signed (they are negative, so not above the space)
    // or unsigned (they are not below 0x7F). That leaves 0x21 to 0x7E, and an empty text is
    // refused.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Valid UTF-8 without control characters, of at most `bytes`.
bool OneLine(std::string_view text, std::size_t bytes) {
    // The count is tested for being there, not for its value, so a count of zero passes. The cast
    // below keeps bytes from 0x80 up from turning negative and passing for control characters
    // where char is signed.
    return text.size() <= bytes && MeasurementProtocol::CharacterCount(text) &&
           std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The same text goes to both parsers, since either may accept it. A refused fetch answer must give
// a reason; a refused cache is simply passed over.
Broken RemoteConfig(std::string_view text) {
    using namespace Engine::RemoteConfigProtocol;
    if (const auto answer = ParseFetchAnswer(text)) {
        if (answer->entries.size() > MaxEntries || answer->templateVersion.size() > 40 ||
            FetchStateName(answer->state).empty()) {
            return std::string("a remote configuration answer out of its bounds");
        }
    } else if (answer.error().empty()) {
        return std::string("a remote configuration answer refused without a reason");
    }
    if (const auto cache = ParseCache(text)) {
        const auto again = ParseCache(ToJson(*cache));
        // The fetch time, template version and etag count only when something was fetched: two
        // caches with fetched false and different etags are the same. The flags are compared
        // first, so testing a's alone is enough.
        const auto same = [](const Cache& a, const Cache& b) {
            return a.projectId == b.projectId && a.appId == b.appId && a.fetched == b.fetched &&
                   (!a.fetched || (a.fetchedAt == b.fetchedAt && a.templateVersion == b.templateVersion &&
                                   a.etag == b.etag)) &&
                   a.active == b.active;
        };
        // A failed second parse is itself a broken promise, and testing for it first keeps the
        // empty result from being dereferenced.
        if (!again || !same(*cache, *again)) {
            return std::string("kept remote configuration values that do not read back the same");
        }
    }
    return std::nullopt;
}

Broken Installations(std::string_view text) {
    using namespace Engine::InstallationsProtocol;
    // Shared by the token inside a created installation and the token parsed on its own, so both
    // keep the same bounds: a lifetime above zero and at most the maximum.
    const auto sound = [](const AuthToken& token) {
        return Printable(token.token) && token.lifetimeSeconds > 0 &&
               token.lifetimeSeconds <= MaxTokenLifetimeSeconds;
    };
    if (const auto created = ParseCreatedInstallation(text);
        created &&
        (!IsValidFid(created->fid) || !Printable(created->refreshToken) || !sound(created->authToken))) {
        return std::string("a created installation unsafe to send on");
    }
    if (const auto token = ParseAuthToken(text); token && !sound(*token)) {
        return std::string("an installation token unsafe to send on");
    }
    // The empty test must come before back(), which is undefined on an empty text. Accepting
    // "3600s" is fine, while accepting "3600" would be reported.
    if (const auto seconds = ParseDurationSeconds(text); seconds && (text.empty() || text.back() != 's')) {
        return std::string("a duration without its unit");
    }
    if (const auto record = ParseRecord(text)) {
        const auto again = ParseRecord(ToJson(*record));
        // Each field is compared with the first parse, not with the input text, so a file may be
        // written back in another layout as long as it reads the same.
        if (!again || again->fid != record->fid || again->refreshToken != record->refreshToken ||
            again->authToken != record->authToken || again->authTokenExpires != record->authTokenExpires ||
            again->projectId != record->projectId || again->appId != record->appId) {
            return std::string("a kept installation that does not read back the same");
        }
    }
    return std::nullopt;
}

Broken Validation(std::string_view text) {
    if (const auto answer = MeasurementProtocol::ParseValidationAnswer(text)) {
        for (const auto& message : *answer) {
            // The limit is in bytes, so text with multibyte characters reaches it with fewer
            // characters.
            if (!OneLine(message.fieldPath, 303) || !OneLine(message.description, 303) ||
                !OneLine(message.validationCode, 303)) {
                return std::string("a validation message that is not one bounded line");
            }
        }
    } else if (answer.error().empty()) {
        return std::string("a validation answer refused without a reason");
    }
    // Unlike OneLine, this holds the limit against CharacterCount's result, not the byte size. A
    // text that cannot be counted fails.
    const auto within = [](const std::string& value, std::size_t limit) {
        const auto characters = MeasurementProtocol::CharacterCount(value);
        return characters && *characters <= limit;
    };
    const Engine::AnalyticsEvent event{0, "Korvane_TUTORIAL", {{"Korvane_step", std::string(text)}}, {}};
    const auto checked = MeasurementProtocol::CheckEvent(event);
    // Whatever the text, the event itself must be accepted. Its one parameter may be dropped, so
    // zero or one is left, but more than one breaks the promise.
    if (!checked.accepted || checked.accepted->parameters.size() > 1) {
        return std::string("an event with a text parameter not sent");
    }
    for (const auto& parameter : checked.accepted->parameters) {
        // std::get throws if the parameter no longer holds a string, so a change of type also
        // stops the run.
        if (!within(std::get<std::string>(parameter.value), MeasurementProtocol::MaxParameterValueLength)) {
            return std::string("an event parameter sent past its limit");
        }
    }
    const auto property = MeasurementProtocol::CheckUserProperty("Korvane_ComplexityBranch", text);
    // A refused property is fine, unlike a refused event: only an accepted value is measured.
    if (property.accepted &&
        !within(property.accepted->second, MeasurementProtocol::MaxUserPropertyValueLength)) {
        return std::string("a user property sent past its limit");
    }
    return std::nullopt;
}

Broken Spreadsheet(std::string_view text) {
    using namespace Engine::SpreadsheetAnswers;
    // Accepted rows are not looked into; only a refusal without a reason is reported.
    if (const auto rows = ParseValues(text); !rows && rows.error().empty()) {
        return std::string("a values answer refused without a reason");
    }
    if (const auto token = ParseAccessToken(text, 3600);
        token && (!Printable(token->token) || token->lifetimeSeconds <= 0 ||
                  token->lifetimeSeconds > MaxTokenLifetimeSeconds)) {
        return std::string("an access token unsafe to send on");
    }
    return std::nullopt;
}

// A refusal's text, from the body or a redirect's address, goes into a one-line message.
Broken Refusal(std::string_view text) {
    // The text is both body and location for each status, so the message is checked whichever of
    // the two it draws on.
    for (const int status : {302, 403, 500}) {
        Engine::HttpResponse response;
        response.status = status;
        response.body = std::string(text);
        response.location = std::string(text);
        if (!OneLine(Engine::HttpStatusText(response), 320)) {
            return "the message of an HTTP " + std::to_string(status) + " is not one bounded line";
        }
    }
    return std::nullopt;
}

} // namespace

// Runs the checks in list order and returns the first broken promise, so later checks do not see
// that input. A new check needs the same signature and a place in this list to run.
Broken Json(std::string_view text) {
    for (const auto check : {RemoteConfig, Installations, Validation, Spreadsheet, Refusal}) {
        if (auto broken = check(text)) {
            return broken;
        }
    }
    return std::nullopt;
}

} // namespace ReaderChecks

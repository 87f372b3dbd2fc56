/*
 * Turns the service's JSON answers into checked values and converts the kept record to and from
 * JSON. Text first goes through ParseObject, which yields a null value for anything but an object,
 * so the parsers test the shape once and then go field by field, returning the first failure as a
 * reason that names the field but not its content. Both answer parsers share AuthTokenOf, so a
 * token meets the same rules whether it comes with a new installation or alone. Nothing is
 * remembered between calls.
 */
#include "engine/services/InstallationsProtocol.h"

#include "engine/services/Base64Url.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace Engine::InstallationsProtocol {

namespace {

using Json = nlohmann::json;

// Credentials are opaque to this client but travel in headers and bodies: printable ASCII only, and short
// enough that a hostile answer cannot make every later request huge.
constexpr std::size_t MaxTokenLength = 8192;

bool IsTokenText(const Json& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    // The comparison with ' ' is strict, so spaces and control characters fail. Bytes from 0x80 up
    // fail one bound or the other, whether char is signed or not.
    return !text.empty() && text.size() <= MaxTokenLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

Json ParseObject(std::string_view body) {
    // With exceptions turned off, malformed text gives a discarded value. That is no object
    // either, so bad syntax and a valid array or number both end as null.
    Json document = Json::parse(body, nullptr, false);
    return document.is_object() ? document : Json();
}

tl::expected<AuthToken, std::string> AuthTokenOf(const Json& object, std::string_view where) {
    const std::string prefix(where);
    if (!object.is_object()) {
        return tl::unexpected(prefix + " is not a JSON object");
    }
    const auto token = object.find("token");
    if (token == object.end() || !IsTokenText(*token)) {
        return tl::unexpected(prefix + " holds no usable token");
    }
    const auto expiresIn = object.find("expiresIn");
    // The duration must be a string: a bare number such as 3600 counts as missing.
    const auto seconds = expiresIn != object.end() && expiresIn->is_string()
                             ? ParseDurationSeconds(expiresIn->get_ref<const std::string&>())
                             : std::nullopt;
    // A fraction is dropped before this test, so "0.9s" arrives as 0 and is refused, as is "-5s".
    if (!seconds || *seconds <= 0) {
        return tl::unexpected(prefix + " has no positive expiresIn duration");
    }
    // A claimed "31536000s" (365 days) is held to 2592000 seconds (30 days).
    return AuthToken{token->get<std::string>(), std::min(*seconds, MaxTokenLifetimeSeconds)};
}

} // namespace

// The top four bits of the first byte are fixed and its low four stay random: 0xA5 becomes 0x75,
// whose first six bits, 011101, encode as 'd'. The 22 characters kept carry 132 bits, so the last
// four bits of the 17th byte are dropped.
std::string MakeFid(std::span<const std::uint8_t, 17> random) {
    std::string bytes(random.begin(), random.end());
    // 136 bits encode to 23 characters, of which the first 22 are the id.
    bytes[0] = static_cast<char>(0x70 | (random[0] & 0x0F));
    return Base64Url::Encode(bytes).substr(0, FidLength);
}

bool IsValidFid(std::string_view fid) {
    return fid.size() == FidLength && std::all_of(fid.begin(), fid.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

std::optional<std::int64_t> ParseDurationSeconds(std::string_view text) {
    if (!text.ends_with('s') || text.size() < 2) {
        return std::nullopt;
    }
    text.remove_suffix(1);
    const std::size_t dot = text.find('.');
    // Without a dot, find gives npos and substr takes the whole text. "3.5s" splits into "3" and
    // "5".
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    const bool digitsOnly =
        std::all_of(fraction.begin(), fraction.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Refuses ".5s", "3.s" and more than nine fraction digits. A leading minus is let through, so
    // a caller that needs a positive duration must test for it, as AuthTokenOf does.
    if (whole.empty() || whole.front() == '+' || !digitsOnly || fraction.size() > 9 ||
        (dot != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), seconds);
    // The end must be reached, or "12x" would pass as 12. A number too large for 64 bits is
    // reported through the error code.
    if (error != std::errc{} || end != whole.data() + whole.size()) {
        return std::nullopt;
    }
    return seconds;
}

tl::expected<CreatedInstallation, std::string> ParseCreatedInstallation(std::string_view body) {
    const Json answer = ParseObject(body);
    if (!answer.is_object()) {
        return tl::unexpected(std::string("the answer is not a JSON object"));
    }
    const auto fid = answer.find("fid");
    if (fid == answer.end() || !fid->is_string() || !IsValidFid(fid->get_ref<const std::string&>())) {
        return tl::unexpected(std::string("the answer holds no valid installation id"));
    }
    const auto refreshToken = answer.find("refreshToken");
    if (refreshToken == answer.end() || !IsTokenText(*refreshToken)) {
        return tl::unexpected(std::string("the answer holds no usable refresh token"));
    }
    const auto authToken = answer.find("authToken");
    // A missing authToken is handed on as null, so AuthTokenOf reports it the same way as one of
    // the wrong type.
    auto token = AuthTokenOf(authToken != answer.end() ? *authToken : Json(), "the answer's authToken");
    if (!token) {
        return tl::unexpected(token.error());
    }
    return CreatedInstallation{fid->get<std::string>(), refreshToken->get<std::string>(), std::move(*token)};
}

tl::expected<AuthToken, std::string> ParseAuthToken(std::string_view body) {
    return AuthTokenOf(ParseObject(body), "the answer");
}

std::string ToJson(const InstallationRecord& record) {
    return Json{{"projectId", record.projectId},
                {"appId", record.appId},
                {"fid", record.fid},
                {"refreshToken", record.refreshToken},
                {"authToken", record.authToken},
                {"authTokenExpires", record.authTokenExpires.Ticks()}}
        .dump(2);
}

tl::expected<InstallationRecord, std::string> ParseRecord(std::string_view text) {
    const Json document = ParseObject(text);
    if (!document.is_object()) {
        return tl::unexpected(std::string("the file does not hold a JSON object"));
    }
    const auto text_of = [&document](const char* key) -> std::optional<std::string> {
        const auto found = document.find(key);
        return found != document.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                             : std::nullopt;
    };
    auto projectId = text_of("projectId");
    auto appId = text_of("appId");
    auto fid = text_of("fid");
    auto authToken = text_of("authToken");
    // The auth token only has to be a string here, while the refresh token below must pass the
    // full check, since a new auth token is obtained with it.
    if (!projectId || !appId || !fid || !IsValidFid(*fid) || !authToken) {
        return tl::unexpected(std::string("the file lacks the project, the app or a valid installation id"));
    }
    const auto refreshToken = document.find("refreshToken");
    if (refreshToken == document.end() || !IsTokenText(*refreshToken)) {
        return tl::unexpected(std::string("the file holds no usable refresh token"));
    }
    const auto expires = document.find("authTokenExpires");
    // The range is tested before a DateTime is made from the number. An unsigned value beyond the
    // signed 64-bit range turns negative in the conversion and is refused too, and a number
    // written with a fraction is not an integer.
    if (expires == document.end() || !expires->is_number_integer() || expires->get<std::int64_t>() < 0 ||
        expires->get<std::int64_t>() > DateTime::MaxTicks) {
        return tl::unexpected(std::string("the file has no valid token expiry"));
    }
    return InstallationRecord{std::move(*projectId), std::move(*appId),
                              std::move(*fid),       refreshToken->get<std::string>(),
                              std::move(*authToken), DateTime(expires->get<std::int64_t>())};
}

} // namespace Engine::InstallationsProtocol

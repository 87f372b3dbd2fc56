#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// The installations service's documents: its answers, read as untrusted input (each check fails with a
// reason that never quotes a credential), and the record this client keeps in the data folder.
namespace InstallationsProtocol {

constexpr std::string_view AuthVersion = "FIS_v2";
constexpr std::size_t FidLength = 22;
// The longest token lifetime believed: a server claiming more is held to this.
constexpr std::int64_t MaxTokenLifetimeSeconds = 30LL * 24 * 3600;

struct AuthToken {
    std::string token;
    std::int64_t lifetimeSeconds = 0;
};

struct CreatedInstallation {
    std::string fid;
    std::string refreshToken;
    AuthToken authToken;
};

// What the data folder keeps of an installation: the project and app it belongs to, its id, the
// refresh token that proves it, and the last auth token with the time (UTC) it stops being good.
struct InstallationRecord {
    std::string projectId;
    std::string appId;
    std::string fid;
    std::string refreshToken;
    std::string authToken;
    DateTime authTokenExpires;
};

// A fresh installation id from 17 random bytes: 22 characters of URL-safe base64 whose first four bits
// are 0111, so it starts with 'c', 'd', 'e' or 'f'.
[[nodiscard]] std::string MakeFid(std::span<const std::uint8_t, 17> random);
// 22 characters of the URL-safe base64 alphabet: what an id from the service may be, and safe in a path.
[[nodiscard]] bool IsValidFid(std::string_view fid);

// A protobuf duration as JSON carries it: "604800s", "3.5s". Whole seconds (a fraction is dropped);
// nothing for any other form.
[[nodiscard]] std::optional<std::int64_t> ParseDurationSeconds(std::string_view text);

// The answer to creating an installation: {"fid", "refreshToken", "authToken": {"token", "expiresIn"}}.
[[nodiscard]] tl::expected<CreatedInstallation, std::string> ParseCreatedInstallation(std::string_view body);
// The answer to generating an auth token: {"token", "expiresIn"}.
[[nodiscard]] tl::expected<AuthToken, std::string> ParseAuthToken(std::string_view body);

[[nodiscard]] std::string ToJson(const InstallationRecord& record);
[[nodiscard]] tl::expected<InstallationRecord, std::string> ParseRecord(std::string_view text);

} // namespace InstallationsProtocol

} // namespace Engine

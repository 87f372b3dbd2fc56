// Feeds arbitrary bytes to the readers of the installations service's answers and of the kept
// installation. Besides not crashing, whatever they accept is safe to send on (an id that stays one path
// segment, tokens of printable characters, a positive lifetime within the cap), and a kept record that is
// accepted writes back to a file that reads as the same record.

#include "engine/services/InstallationsProtocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace Engine::InstallationsProtocol;

bool Printable(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool Sound(const AuthToken& token) {
    return Printable(token.token) && token.lifetimeSeconds > 0 &&
           token.lifetimeSeconds <= MaxTokenLifetimeSeconds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto created = ParseCreatedInstallation(text);
        created &&
        (!IsValidFid(created->fid) || !Printable(created->refreshToken) || !Sound(created->authToken))) {
        __builtin_trap();
    }
    if (const auto token = ParseAuthToken(text); token && !Sound(*token)) {
        __builtin_trap();
    }
    if (const auto seconds = ParseDurationSeconds(text); seconds && (text.empty() || text.back() != 's')) {
        __builtin_trap();
    }
    if (const auto record = ParseRecord(text)) {
        const auto again = ParseRecord(ToJson(*record));
        if (!again || again->fid != record->fid || again->refreshToken != record->refreshToken ||
            again->authToken != record->authToken || again->authTokenExpires != record->authTokenExpires ||
            again->projectId != record->projectId || again->appId != record->appId) {
            __builtin_trap();
        }
    }
    return 0;
}

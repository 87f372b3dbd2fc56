/*
 * Backs the in-app defaults and the stored complexity branch: the defaults sit in one constant
 * table, while the branch is read from and written to the preferences store on each call, with no
 * copy held in memory.
 */
#include "game/Services/FirebaseService/RemoteConfigVariables.h"

#include "engine/prefs/PlayerPrefs.h"

#include <array>

namespace Services::FirebaseService {

namespace {

// Shares DefaultAbValue with the stored branch, so both fall back to the same text.
constexpr std::array<RemoteConfigParameter, 1> DefaultValues{
    {{RemoteConfigVariables::Keys::Complexity, RemoteConfigVariables::CurrentBranch::DefaultAbValue}}};

} // namespace

std::string RemoteConfigVariables::CurrentBranch::Value() {
    return Engine::PlayerPrefs::GetString(Key, DefaultAbValue);
}

void RemoteConfigVariables::CurrentBranch::SetValue(std::string_view value) {
    Engine::PlayerPrefs::SetString(Key, value);
}

bool RemoteConfigVariables::CurrentBranch::IsDefault() {
    return Value() == DefaultAbValue;
}

// The span views a constant with static lifetime, so callers may keep it.
std::span<const RemoteConfigParameter> RemoteConfigVariables::Defaults::List() {
    return DefaultValues;
}

void RemoteConfigVariables::Defaults::ForEach(
    const std::function<void(std::string_view key, std::string_view value)>& action) {
    for (const RemoteConfigParameter& parameter : DefaultValues) {
        action(parameter.Key, parameter.Value);
    }
}

} // namespace Services::FirebaseService

/*
 * Keeps preferences in an ordered map and mirrors the whole map to one JSON file. Construction
 * removes leftover temporaries and then loads; after that, reads are answered from memory, while
 * setters and deletes change the map and tell WriteIfChanged whether anything differs. Save notes
 * in _unsaved whether its write failed, and that flag makes the next setter or delete write again
 * even if it changed nothing. A file that cannot be used goes through SetAside and leaves the map
 * empty.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DamagedFile.h"
#include "engine/core/Log.h"
#include "engine/core/SaveFailureNotice.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

using Json = nlohmann::json;

// The unsigned test must come first: nlohmann::json also reports unsigned values as integers, and
// 18446744073709551615 read as a signed 64-bit number would become -1 and pass. 2147483647 fits,
// 2147483648 does not; a fraction, a boolean or null falls through to false.
bool FitsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() &&
               number <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

} // namespace

PrefsStore::PrefsStore(std::filesystem::path folder, std::string_view fileName)
    : _path(std::move(folder) / std::filesystem::path(fileName)) {
    RemoveStaleTemporaries(_path);
    Load();
}

void PrefsStore::Load() {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone is not taken for a
    // first launch but goes on to the read below.
    const auto status = std::filesystem::symlink_status(_path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return; // A first launch: nothing stored yet.
    }
    auto text = ReadTextFile(_path);
    if (!text) {
        SetAside(text.error());
        return;
    }
    const Json document = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        SetAside("the file is not JSON");
        return;
    }
    if (!document.is_object()) {
        SetAside("the file does not hold a JSON object");
        return;
    }
    // Filled apart from _values and moved in only after the last entry has passed, so a bad value
    // halfway leaves the store empty rather than half loaded.
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (FitsInt32(value)) {
            values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        } else {
            SetAside("the value of '" + key + "' is neither a text nor a 32-bit integer");
            return;
        }
    }
    _values = std::move(values);
}

// Only moves the file and logs; the empty store comes from Load returning before it assigns
// _values, whether or not the move worked.
void PrefsStore::SetAside(std::string_view reason) {
    // Keep every damaged file: a second one must not overwrite the first, even within the same second.
    const auto aside = SetDamagedFileAside(_path);
    if (!aside) {
        Debug::LogError("Preferences file '" + _path.string() + "' is damaged (" + std::string(reason) +
                        ") and could not be set aside: " + aside.error() + "; starting with defaults");
        return;
    }
    Debug::LogWarning("Preferences file '" + _path.string() + "' is damaged (" + std::string(reason) +
                      "); moved to '" + aside->string() + "', starting with defaults");
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        // The type test guards std::get, which throws when the key holds a text. Replacing a text
        // by a number counts as a change.
        const bool changed = !std::holds_alternative<std::int32_t>(found->second) ||
                             std::get<std::int32_t>(found->second) != value;
        found->second = value;
        WriteIfChanged(changed);
        return;
    }
    _values.emplace(std::string(key), value);
    WriteIfChanged(true);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    const auto* number = std::get_if<std::int32_t>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        const auto* text = std::get_if<std::string>(&found->second);
        // Compared before the assignment below, because text points into the entry that is about
        // to be overwritten.
        const bool changed = text == nullptr || *text != value;
        found->second = std::string(value);
        WriteIfChanged(changed);
        return;
    }
    _values.emplace(std::string(key), std::string(value));
    WriteIfChanged(true);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::string(defaultValue);
    }
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    const bool changed = found != _values.end();
    if (changed) {
        _values.erase(found);
    }
    // Called even when the key was absent, so that an earlier failed write gets another try.
    WriteIfChanged(changed);
}

void PrefsStore::DeleteAll() {
    const bool changed = !_values.empty();
    _values.clear();
    WriteIfChanged(changed);
}

void PrefsStore::WriteIfChanged(bool changed) {
    if (changed || _unsaved) {
        Save();
    }
}

bool PrefsStore::Save() {
    Json document = Json::object();
    for (const auto& entry : _values) {
        const std::string& key = entry.first;
        // Stores whichever type the variant holds, so integers become JSON numbers and texts JSON
        // strings, the distinction Load relies on.
        std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
    }
    // Texts that are not valid UTF-8 cannot go into JSON as they are; replacing the bad bytes beats
    // throwing out of a setter.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    auto written = WriteFileAtomically(_path, text);
    // Set on both outcomes: a success here also clears the mark of an earlier failure.
    _unsaved = !written.has_value();
    if (_unsaved) {
        // The values stay in memory, for the next change or Save().
        SaveFailureNotice::Instance().Failed(_path, written.error());
        return false;
    }
    SaveFailureNotice::Instance().Succeeded(_path);
    return true;
}

} // namespace Engine

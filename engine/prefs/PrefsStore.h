#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The engine's key-value preferences: 32-bit integers and UTF-8 texts under text keys, kept in one
// JSON file. A key holds one type at a time; reading it as the other type gives the default.
// Every change is written to the file at once and atomically. Nothing here stops the game: a damaged
// file is set aside (a warning in the engine log) and the store starts empty; a failed write is told
// once (SaveFailureNotice) and the value stays in memory, to be written with the next change or Save().
// Temporary files that an earlier run left behind when it died mid-write are removed on loading.
// Main thread only, like all game code.
class PrefsStore {
public:
    static constexpr std::string_view DefaultFileName = "prefs.json";

    // Loads `folder`/`fileName` if it exists. The folder is created when the first change is written.
    explicit PrefsStore(std::filesystem::path folder, std::string_view fileName = DefaultFileName);

    void SetInt(std::string_view key, std::int32_t value);
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store now; false (and an error in the log) when that failed.
    bool Save();

    [[nodiscard]] const std::filesystem::path& FilePath() const { return _path; }

private:
    using Value = std::variant<std::int32_t, std::string>;

    void Load();
    void SetAside(std::string_view reason);
    // Writes after a change; an unchanged value costs no write unless an earlier write failed.
    void WriteIfChanged(bool changed);

    std::filesystem::path _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _unsaved = false;
};

} // namespace Engine

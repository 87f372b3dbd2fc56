#pragma once

#include <string>
#include <string_view>

namespace Engine {

class PrefsStore;

// The game's spelling of the preferences store of the running App. Every change is on disk at once.
class PlayerPrefs {
public:
    static void SetCurrent(PrefsStore* store);
    static PrefsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

} // namespace Engine

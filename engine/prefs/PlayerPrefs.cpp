/*
 * Forwards static preference calls to the PrefsStore last given to SetCurrent, which has to happen
 * before the first call of any other method here.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/PrefsStore.h"

#include <cassert>

namespace Engine {

namespace {
// Borrowed, not owned: nothing here deletes the store, so whoever set it must replace it or set
// null before that store is destroyed.
PrefsStore* currentStore = nullptr;
}

void PlayerPrefs::SetCurrent(PrefsStore* store) {
    currentStore = store;
}

PrefsStore& PlayerPrefs::Store() {
    assert(currentStore && "no App is running");
    return *currentStore;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

} // namespace Engine

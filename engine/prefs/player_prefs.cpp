/*
 * Passes each settings call to the one store held by current(), looked up afresh every time, so a
 * swap through use counts from the next call.
 */
#include "engine/prefs/player_prefs.h"

#include <utility>

namespace engine {
namespace {

// Built on first use, so static initialisers elsewhere can already call it; returned by reference
// so that use can replace the pointer itself.
std::unique_ptr<PrefsStore>& current() {
    static std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
    return store;
}

}  // namespace

PrefsStore& PlayerPrefs::store() { return *current(); }

// Destroys the previous store without carrying its values over, so references obtained from
// store() must not outlive this call.
void PlayerPrefs::use(std::unique_ptr<PrefsStore> s) { current() = s ? std::move(s) : PrefsStore::inMemory(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
std::vector<std::string> PlayerPrefs::Keys() { return store().Keys(); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }

}  // namespace engine

/*
 * Erases stored preferences by name: each stored key is tested against the rules, and one match is
 * enough to delete it.
 */
#include "game/menus/start_over.h"

#include "engine/prefs/player_prefs.h"

bool ForgetRule::matches(std::string_view key) const {
    // An empty text matches every key as a prefix or a suffix, so such a rule would erase all that
    // is stored.
    switch (match) {
    case Match::Key:
        return key == text;
    case Match::Prefix:
        return key.starts_with(text);
    case Match::Suffix:
        return key.ends_with(text);
    }
    return false;
}

int forgetProgress(std::span<const ForgetRule> rules) {
    int forgotten = 0;
    for (const std::string& key : engine::PlayerPrefs::Keys())
        for (const ForgetRule& rule : rules)
            if (rule.matches(key)) {
                engine::PlayerPrefs::DeleteKey(key);
                ++forgotten;
                // Leaving at the first match counts a key once even if two rules fit it, as with
                // "DishDone1DRESSUP".
                break;
            }
    return forgotten;
}

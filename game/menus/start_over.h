#pragma once
// What "start over" on the parents' screen forgets: the child's own progress, never the grown-ups'
// settings (volumes, switches) nor the record of the ads shown. The one list of what counts as
// progress: a stored key, or a family of keys by the start or the end of their names. A new kind
// of progress that the game stores gets its rule here.
#include <span>
#include <string_view>

struct ForgetRule {
    enum class Match { Key, Prefix, Suffix } match;
    std::string_view text;
    bool matches(std::string_view key) const;
};

inline constexpr ForgetRule kStartOverForgets[] = {
    {ForgetRule::Match::Suffix, "DRESSUP"},      // dress-up choices: room name + part number + "DRESSUP"
    {ForgetRule::Match::Key, "ShopCount"},       // the dress-up room's counter
    {ForgetRule::Match::Key, "CurrMenu"},        // the dish chosen (and cooked) last
    {ForgetRule::Match::Prefix, "DishDone"},     // a finished dish's sticker on the menu
    {ForgetRule::Match::Prefix, "DishPicture"},  // a finished dish as decorated, in the sticker book
};

// Deletes every stored key that one of `rules` matches; returns how many went.
int forgetProgress(std::span<const ForgetRule> rules = kStartOverForgets);

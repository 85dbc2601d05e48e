#pragma once
// The audio player's clip numbers (its `clips` list in assets/templates/AudioPlayer.json, the table
// in assets/templates/README.md), for code that plays them through SettingsManager::Instance.
namespace clips {

inline constexpr int kPour = 0;    // loop: pouring oil or ingredients
inline constexpr int kMix = 1;     // loop: mixing, stirring
inline constexpr int kSizzle = 2;  // loop: frying
inline constexpr int kNudge = 23;  // one-shot: "not now", an item pressed out of turn

}  // namespace clips

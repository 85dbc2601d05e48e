#pragma once
// The game's dishes are numbered 0 to kDishCount - 1: the menu's buttons, the recipe books, the
// music tracks and "CurrMenu" all use these numbers.
inline constexpr int kDishCount = 5;

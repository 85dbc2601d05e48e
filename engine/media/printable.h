#pragma once
// Text from files (a script line, a word of a sound recipe) quoted in messages: the bytes that
// would not print as themselves — NUL and other control characters, bytes that are not valid
// UTF-8 — are written as \xNN, so a message shows what was read and keeps its closing quote, and
// a huge line is cut so it cannot flood the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::media {

// `text` made printable; longer than maxBytes of input, it is cut there and "..." added.
std::string printable(std::string_view text, std::size_t maxBytes = 240);

}  // namespace engine::media

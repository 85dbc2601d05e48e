#pragma once
// The JSON value that data files are read into, declared without the JSON library: nlohmann's,
// with every node and string drawn through JsonAllocator, so that a scene file can live in one
// arena of its own (JsonDocument in json.h).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

template <class T>
struct JsonAllocator;
using JsonString = std::basic_string<char, std::char_traits<char>, JsonAllocator<char>>;
using json =
    nlohmann::basic_json<std::map, std::vector, JsonString, bool, std::int64_t, std::uint64_t, double, JsonAllocator>;

}  // namespace engine

/*
 * Keeps the factories' identifier table in insertion order and lower-cases names for it; look-ups
 * match exactly, so callers must pass lowered keys.
 */
#include "orvane/framework/factory.h"

#include <algorithm>

namespace Orvane::Common::Impl {

void TypeTable::Add(std::string key, const engine::RegisteredClass* type) {
    if (Contains(key)) throw ArgumentError(duplicateKeyMessage(key));
    // Only the pointer is stored: the registry's class list must outlive the table and stay in
    // place.
    entries_.emplace_back(std::move(key), type);
}

const engine::RegisteredClass* TypeTable::Find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.first == key) return e.second;
    return nullptr;
}

bool TypeTable::Contains(std::string_view key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    // Changes only A to Z, whatever the locale; other bytes pass through.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return out;
}

}  // namespace Orvane::Common::Impl

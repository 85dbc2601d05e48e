/*
 * Keeps the ad log as one preference string: recording parses the stored text, appends the new
 * entry, drops the oldest beyond the limit and writes everything back.
 */
#include "orvane/ads/ad_history.h"

#include <chrono>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"

namespace Orvane::Ads {

void AdHistory::RecordNow(const std::string& kind) {
    auto since = engine::localNow().point.time_since_epoch();
    Record({kind, std::chrono::duration_cast<std::chrono::seconds>(since).count()});
}

void AdHistory::Record(ShownAd ad) {
    std::vector<ShownAd> all = All();
    all.push_back(std::move(ad));
    // With 51 entries `from` is 1, so the oldest goes; the comparison keeps the unsigned
    // subtraction from wrapping on shorter lists.
    size_t from = all.size() > Kept ? all.size() - Kept : 0;
    std::string text;
    for (size_t i = from; i < all.size(); ++i) text += all[i].kind + "@" + std::to_string(all[i].at) + "\n";
    engine::PlayerPrefs::SetString(Key, text);
}

std::vector<ShownAd> AdHistory::All() {
    std::vector<ShownAd> all;
    std::istringstream lines(engine::PlayerPrefs::GetString(Key));
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.rfind('@');
        if (at == std::string::npos || at == 0 || at + 1 == line.size()) continue;
        try {
            size_t used = 0;
            long long seconds = std::stoll(line.substr(at + 1), &used);
            // stoll stops at the first non-digit: "12x" gives `used` 2 against 3 characters, so
            // the line is skipped.
            if (used != line.size() - at - 1) continue;
            all.push_back({line.substr(0, at), seconds});
        } catch (const std::exception&) {
            continue;  // not a number, or too large: not a record
        }
    }
    return all;
}

}  // namespace Orvane::Ads

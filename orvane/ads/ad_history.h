#pragma once
// The ads the child has been shown, for the parents' screen: what kind and when, kept in the
// settings store under "AdsShown" across runs (the latest `Kept`), one "kind@seconds" line each
// (seconds since 1970). The mediation components record each interstitial and rewarded video as
// it opens. A line that does not read as one is skipped.
#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Ads {

struct ShownAd {
    std::string kind;  // "interstitial" or "rewarded video"
    std::int64_t at;   // seconds since 1970, from the engine's clock
    friend bool operator==(const ShownAd&, const ShownAd&) = default;
};

class AdHistory {
public:
    static constexpr const char* Key = "AdsShown";
    static constexpr size_t Kept = 50;

    // Records an ad of `kind` shown now (the engine's local clock).
    static void RecordNow(const std::string& kind);
    static void Record(ShownAd ad);
    // Oldest first.
    static std::vector<ShownAd> All();
};

}  // namespace Orvane::Ads

#pragma once
// How the simulated ad network behaves: read from a JSON file (the data folder's ads/network.json,
// or the file given with --ads), so runs and tests can script no fill, slow fill, failures and a
// close notice that never comes.
//
//     {"fillRate": 0.5, "latency": 2.0, "failureMessages": ["Network error"],
//      "closeNeverComes": false, "closeButtonDelay": 2, "videoSeconds": 5,
//      "reward": {"type": "star", "amount": 10}}
//
// Every key is optional. A bad file throws SettingsError naming the file, the key and what was
// expected.
#include <stdexcept>
#include <string>
#include <vector>

#include "adsdk/mobile_ads.h"

namespace adsdk {

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct NetworkSettings {
    double fillRate = 1;   // share of loads that get an ad, 0..1 (spread evenly, no dice)
    double latency = 0.5;  // seconds from a load to its answer
    std::vector<std::string> failureMessages{"No fill"};  // used in turn for loads that get no ad
    bool closeNeverComes = false;                         // a closed view raises no closed notice
    double closeButtonDelay = 2;                          // seconds before an interstitial's close button appears
    double videoSeconds = 5;                              // length of a rewarded video
    Reward reward{"star", 10};
    std::string interstitialTemplate = "AdInterstitial";
    std::string videoTemplate = "AdRewardedVideo";
    std::string bannerTemplate = "AdBanner";

    static NetworkSettings parse(const std::string& jsonText, const std::string& file);
    static NetworkSettings readFile(const std::string& file);
};

}  // namespace adsdk

#pragma once
// Ad requests, in the shape a mobile ads SDK offers: a builder that may add test devices,
// keywords, a gender, a birthday, a child-directed tag and extras. What a game asks for is not
// what goes out: the SDK's child-safe configuration (mobile_ads.h) decides what is sent.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace adsdk {

enum class Gender { Unknown, Male, Female };

struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
};

// What the caller asked for.
struct AdRequest {
    static constexpr const char* TestDeviceSimulator = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::optional<Gender> gender;
    std::optional<Date> birthday;
    std::optional<bool> childDirected;
    std::map<std::string, std::string> extras;

    // True when the request carries anything that could target the player.
    bool hasTargeting() const { return !keywords.empty() || gender || birthday || !extras.empty(); }

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string id) {
        r_.testDevices.push_back(std::move(id));
        return *this;
    }
    Builder& AddKeyword(std::string word) {
        r_.keywords.push_back(std::move(word));
        return *this;
    }
    Builder& SetGender(Gender g) {
        r_.gender = g;
        return *this;
    }
    Builder& SetBirthday(Date d) {
        r_.birthday = d;
        return *this;
    }
    Builder& TagForChildDirectedTreatment(bool on) {
        r_.childDirected = on;
        return *this;
    }
    Builder& AddExtra(std::string key, std::string value) {
        r_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    AdRequest Build() const { return r_; }

private:
    AdRequest r_;
};

// What goes to the network for one load.
struct SentRequest {
    std::string adUnitId;
    std::vector<std::string> testDevices;
    bool childDirected = true;
    std::string maxAdContentRating;
    // No keywords, gender, birthday or extras: the configuration never sends targeting.
};

}  // namespace adsdk

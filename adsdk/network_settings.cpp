/*
 * Turns JSON text into a NetworkSettings that starts from the defaults and takes over only the
 * keys present. Unknown keys are refused first, then values are checked for type and range before
 * they are stored. The first problem throws SettingsError, so a caller gets a complete set of
 * settings or none.
 */
#include "adsdk/network_settings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"

namespace adsdk {

namespace {

using nlohmann::json;

struct Reader {
    const json& j;
    const std::string& file;

    [[noreturn]] void fail(const std::string& key, const std::string& expected) const {
        throw SettingsError(file + ": " + key + ": expected " + expected);
    }
    void number(const char* key, double& out, double lo, double hi) const {
        if (!j.contains(key)) return;
        const json& v = j[key];
        // The type test comes first, since get<double>() on a non-number would throw the library's
        // own exception instead of SettingsError. Both limits are allowed: a fillRate of 0 or 1
        // passes, 1.5 fails.
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
            fail(key, "a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = v.get<double>();
    }
    void flag(const char* key, bool& out) const {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) fail(key, "true or false");
        out = j[key].get<bool>();
    }
    void text(const char* key, std::string& out) const {
        if (!j.contains(key)) return;
        if (!j[key].is_string() || j[key].get<std::string>().empty()) fail(key, "a non-empty string");
        out = j[key].get<std::string>();
    }
};

}  // namespace

NetworkSettings NetworkSettings::parse(const std::string& jsonText, const std::string& file) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // reports along with valid JSON that is not an object.
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw SettingsError(file + ": expected a JSON object");
    NetworkSettings s;
    Reader r{j, file};
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"comment",         "fillRate",        "latency",
                                      "failureMessages", "closeNeverComes", "closeButtonDelay",
                                      "videoSeconds",    "reward",          "interstitialTemplate",
                                      "videoTemplate",   "bannerTemplate"};
        bool ok = false;
        // A misspelt key such as "latancy" stops here rather than silently leaving the default;
        // "comment" is accepted but never read.
        for (const char* k : known) ok |= it.key() == k;
        if (!ok) r.fail(it.key(), "a known key");
    }
    r.number("fillRate", s.fillRate, 0, 1);
    r.number("latency", s.latency, 0, 600);
    r.flag("closeNeverComes", s.closeNeverComes);
    r.number("closeButtonDelay", s.closeButtonDelay, 0, 60);
    r.number("videoSeconds", s.videoSeconds, 0, 600);
    r.text("interstitialTemplate", s.interstitialTemplate);
    r.text("videoTemplate", s.videoTemplate);
    r.text("bannerTemplate", s.bannerTemplate);
    if (j.contains("failureMessages")) {
        const json& m = j["failureMessages"];
        // An empty list is refused because the network picks a message by the remainder of the
        // list's size, which would divide by zero.
        if (!m.is_array() || m.empty()) r.fail("failureMessages", "a non-empty list of strings");
        s.failureMessages.clear();
        for (const json& e : m) {
            if (!e.is_string()) r.fail("failureMessages", "a non-empty list of strings");
            s.failureMessages.push_back(e.get<std::string>());
        }
    }
    if (j.contains("reward")) {
        const json& rw = j["reward"];
        if (!rw.is_object()) r.fail("reward", "an object with type and amount");
        // The same checks work on the inner object, so {"amount": 20} alone keeps the default type
        // "star".
        Reader rr{rw, file};
        rr.text("type", s.reward.Type);
        rr.number("amount", s.reward.Amount, 0, 1e6);
    }
    return s;
}

NetworkSettings NetworkSettings::readFile(const std::string& file) {
    std::string error;
    const std::optional<std::string> text = engine::readDataFile(file, error);
    if (!text) throw SettingsError(error);
    return parse(*text, file);
}

}  // namespace adsdk

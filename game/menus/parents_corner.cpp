/*
 * Runs a small stack of panels that are only switched on and off: AskGrownUp shows the gate, Open
 * the screen behind it, AskStartOver the question on top. Volumes are not kept here: they go into
 * PlayerPrefs, and the SettingsManager on the same object reads them back, which updates the
 * sliders, buttons and audio player together. StartOver clears the stored progress and leaves for
 * "Home".
 */
#include "game/menus/parents_corner.h"

#include <algorithm>
#include <ctime>

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/settings_manager.h"
#include "game/menus/start_over.h"

COOKLING_DEFINE_COMPONENT(ParentsCorner)

void ParentsCorner::reflect(engine::Reflector<ParentsCorner>& r) {
    r.field("gate", &ParentsCorner::gate)
        .field("screen", &ParentsCorner::screen)
        .field("confirm", &ParentsCorner::confirm)
        .field("adsList", &ParentsCorner::adsList)
        .method("AskGrownUp", &ParentsCorner::AskGrownUp)
        .method("Open", &ParentsCorner::Open)
        .method("Close", &ParentsCorner::Close)
        .method("MusicVolume", &ParentsCorner::MusicVolume)
        .method("SoundVolume", &ParentsCorner::SoundVolume)
        .method("AskStartOver", &ParentsCorner::AskStartOver)
        .method("KeepEverything", &ParentsCorner::KeepEverything)
        .method("StartOver", &ParentsCorner::StartOver);
}

void ParentsCorner::awake() {
    // Whatever the scene file says, the corner starts shut.
    for (const auto& o : {gate, screen, confirm})
        if (o) o->setActive(false);
}

void ParentsCorner::AskGrownUp() {
    if (auto* s = SettingsManager::Instance.get()) s->BtnClickSnd();
    if (gate) gate->setActive(true);
}

void ParentsCorner::Open() {
    if (!screen) return;
    engine::log::info("parents: the grown-ups' screen is open");
    screen->setActive(true);
    // The screen opens without the start-over question, even if that was left active.
    if (confirm) confirm->setActive(false);
    if (adsList) adsList->SetText(describe(Orvane::Ads::AdHistory::All()));
    // The music and sound buttons may have changed the stored volumes since the last visit, so the
    // sliders are brought into line on opening.
    if (auto* s = getComponent<SettingsManager>()) s->VolumeControl();
}

void ParentsCorner::Close() {
    if (confirm) confirm->setActive(false);
    if (screen) screen->setActive(false);
}

// The value must be stored before VolumeControl runs, since that reads it from PlayerPrefs. A
// volume of 1.3 is stored as 1. VolumeControl moves the sliders without notifying, so this does
// not call itself again.
void ParentsCorner::storeVolume(const char* key, float volume) {
    engine::PlayerPrefs::SetFloat(key, std::clamp(volume, 0.0f, 1.0f));
    if (auto* s = getComponent<SettingsManager>()) s->VolumeControl();
}

void ParentsCorner::MusicVolume(float volume) { storeVolume("BGMVolume", volume); }
void ParentsCorner::SoundVolume(float volume) { storeVolume("SoundVolume", volume); }

void ParentsCorner::AskStartOver() {
    if (confirm) confirm->setActive(true);
}

void ParentsCorner::KeepEverything() {
    if (confirm) confirm->setActive(false);
}

void ParentsCorner::StartOver() {
    // Progress is cleared before the load is requested, so the components of "Home" wake to the
    // cleared choices.
    int forgotten = forgetProgress();
    engine::log::info("parents: start over; " + std::to_string(forgotten) + " stored choices forgotten");
    Close();
    world().scenes().loadScene("Home");
}

std::string ParentsCorner::describe(const std::vector<Orvane::Ads::ShownAd>& ads) {
    if (ads.empty()) return "Ads shown: none yet\nThey come only after a finished dish.";
    std::string text = "Ads shown: " + std::to_string(ads.size());
    constexpr size_t kListed = 4;  // what the panel has room for
    for (size_t i = 0; i < std::min(ads.size(), kListed); ++i) {
        // Counts back from the end, which relies on the history being oldest first. With 6 ads the
        // rows are indexes 5, 4, 3 and 2, while the heading still says 6.
        const Orvane::Ads::ShownAd& ad = ads[ads.size() - 1 - i];
        std::time_t at = std::time_t(ad.at);
        std::tm local{};
        localtime_r(&at, &local);
        char when[32];
        std::strftime(when, sizeof when, "%d %b %H:%M", &local);
        text += std::string("\n") + when + "  " + (ad.kind == "interstitial" ? "full-screen ad" : ad.kind);
    }
    return text;
}

#pragma once
// The grown-ups' corner of the settings panel (on the object "SettingPanel", beside the
// SettingsManager). The bar's padlock button opens the parental gate (`gate`, a ParentalGate);
// only the gate's onPassed opens the parents' `screen`: the music and sound volumes (the panel's
// own buttons and sliders), the ads shown so far (`adsList`), and "start over", which asks again
// (`confirm`) before it forgets the child's progress (start_over.h) and goes back to "Home".
// Nothing on the screen is reachable without the gate.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "orvane/ads/ad_history.h"

class ParentsCorner : public engine::Component {
    COOKLING_COMPONENT(ParentsCorner, engine::Component)
    static void reflect(engine::Reflector<ParentsCorner>& r);

    engine::ObjectRef gate;
    engine::ObjectRef screen;
    engine::ObjectRef confirm;
    engine::Ref<engine::Text> adsList;

    void AskGrownUp();  // the padlock button: the gate, nothing else
    void Open();        // the gate's onPassed
    void Close();
    void MusicVolume(float volume);  // the sliders: stored as "BGMVolume" / "SoundVolume" (0 to 1)
    void SoundVolume(float volume);
    void AskStartOver();
    void KeepEverything();
    void StartOver();

    // The list's text: the latest ads first, each with when it came (local time).
    static std::string describe(const std::vector<Orvane::Ads::ShownAd>& ads);

    void awake() override;

private:
    void storeVolume(const char* key, float volume);
};

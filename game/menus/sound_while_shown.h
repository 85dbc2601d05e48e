#pragma once
// Plays one of the audio player's clips (an index of its `clips` list) while its object is shown.
// With `loop` the clip loops on the audio player's loop source from the moment the object appears
// until it is hidden again - the boiling under a loader bar, the oven's hum - and a loop that
// another sound has taken over meanwhile is left alone. Without `loop` the clip plays once each
// time the object appears. Sounds go through SettingsManager::Instance, so nothing plays in the
// first moments of a scene, before its settings panel is linked to the audio player.
#include "engine/core/component.h"

class SoundWhileShown : public engine::Component {
    COOKLING_COMPONENT(SoundWhileShown, engine::Component)
    static void reflect(engine::Reflector<SoundWhileShown>& r);

    int clip = 0;
    bool loop = true;

    void onEnabled() override;
    void onDisabled() override;

private:
    engine::ClipPtr looping_;  // the clip this component started on the loop source
};

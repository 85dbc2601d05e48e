#pragma once
// Plays the button click on the audio player through SettingsManager::Instance. Templates use it
// for their buttons' click: a template cannot name the settings panel of the scene it is placed
// in, and the click goes to whichever panel is current anyway.
#include "engine/core/component.h"

class ClickSound : public engine::Component {
    COOKLING_COMPONENT(ClickSound, engine::Component)
    static void reflect(engine::Reflector<ClickSound>& r);

    void Play();
};

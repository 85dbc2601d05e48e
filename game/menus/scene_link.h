#pragma once
// Loads a scene by name, directly (no loading screen): the next buttons of the step scenes and the
// recipe books' cook buttons call LoadLevel with the scene to go on to. A click sound plays on the
// audio player, which survives the change.
#include <string>

#include "engine/core/component.h"

class SceneLink : public engine::Component {
    COOKLING_COMPONENT(SceneLink, engine::Component)
    static void reflect(engine::Reflector<SceneLink>& r);

    void LoadLevel(std::string levelName);
};

/*
 * Asks for the named scene, then plays the click through the current settings panel; with no panel
 * the scene still changes, silently.
 */
#include "game/menus/scene_link.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/menus/settings_manager.h"

COOKLING_DEFINE_COMPONENT(SceneLink)

void SceneLink::reflect(engine::Reflector<SceneLink>& r) { r.method("LoadLevel", &SceneLink::LoadLevel); }

void SceneLink::LoadLevel(std::string levelName) {
    world().scenes().loadScene(levelName);  // after this frame
    if (SettingsManager* s = SettingsManager::Instance.get()) s->BtnClickSnd();
}

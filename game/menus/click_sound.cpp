/*
 * Relays a click to the current settings panel, and does nothing while no panel exists.
 */
#include "game/menus/click_sound.h"

#include "game/menus/settings_manager.h"

COOKLING_DEFINE_COMPONENT(ClickSound)

void ClickSound::reflect(engine::Reflector<ClickSound>& r) { r.method("Play", &ClickSound::Play); }

void ClickSound::Play() {
    if (SettingsManager* s = SettingsManager::Instance.get()) s->BtnClickSnd();
}

#include "game/dressup/dressup_manager_quenby.h"

#include <limits>

#include "engine/core/field_codecs.h"
#include "engine/prefs/player_prefs.h"

COOKLING_DEFINE_COMPONENT(DressupManagerQuenby)

using engine::PlayerPrefs;

engine::Ref<DressupManagerQuenby> DressupManagerQuenby::instance;

void DressupManagerQuenby::reflect(engine::Reflector<DressupManagerQuenby>& r) {
    r.field("DropSnd", &DressupManagerQuenby::DropSnd)
        .field("NextBtn", &DressupManagerQuenby::NextBtn)
        .field("DoneBtn", &DressupManagerQuenby::DoneBtn)
        .field("FinalPart", &DressupManagerQuenby::FinalPart)
        .method("IncreaseShopCount", &DressupManagerQuenby::IncreaseShopCount);
}

void DressupManagerQuenby::start() {
    instance = this;
    DressupScreen::start();
}

void DressupManagerQuenby::onHit() {
    if (DropSnd) {
        // The settings panel stores the effects switch as the sound volume (0 or 1).
        float volume = PlayerPrefs::GetFloat("SoundVolume", 1.0f);
        DropSnd->volume = volume;
        DropSnd->mute = volume <= 0;
        DropSnd->Play();
    }
    EnableItems(DoneBtn, true);
}

void DressupManagerQuenby::IncreaseShopCount() {
    // A count already at the top of the range (an edited settings file) stays there.
    const int count = PlayerPrefs::GetInt("ShopCount", 0);
    if (count < std::numeric_limits<int>::max()) PlayerPrefs::SetInt("ShopCount", count + 1);
}

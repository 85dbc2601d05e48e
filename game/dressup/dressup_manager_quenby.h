#pragma once
// The second dress-up screen (see DressupScreen), with its own drop sound and a done button: a
// drop on the chosen part's slot plays DropSnd (at the stored effects volume, silent while the
// sound is switched off, like every other effect) and shows DoneBtn, which stays shown. It writes
// no debug line. IncreaseShopCount, called by a scene event, raises "ShopCount" by one.
#include "engine/audio/audio_source.h"
#include "game/dressup/dressup_screen.h"

class DressupManagerQuenby : public DressupScreen {
    COOKLING_COMPONENT(DressupManagerQuenby, DressupScreen)
    static void reflect(engine::Reflector<DressupManagerQuenby>& r);

    static engine::Ref<DressupManagerQuenby> instance;  // the latest screen; nothing reads it

    engine::Ref<engine::AudioSource> DropSnd;  // the drop sound
    engine::ObjectRef NextBtn;                 // not used
    engine::ObjectRef DoneBtn;                 // shown by the first drop on the chosen part's slot
    engine::ObjectRef FinalPart;               // not used

    void IncreaseShopCount();

    void start() override;

protected:
    void onHit() override;
};

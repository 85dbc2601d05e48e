/*
 * Three separate components share this file. ExitPanel polls the back key in update and opens its
 * dialog through PanelIn, with isPanelIn as the latch that stops a second press from replaying the
 * animation until ClosePanel lowers it. FlowerParticle keeps its effects inactive until
 * PlayFlowerParticle is called. BotAnimationControl finds its animator in start and then turns
 * Open and Close calls into animator triggers.
 */
#include "game/menus/exit_panel.h"

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/menus/keep_first.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(ExitPanel)
COOKLING_DEFINE_COMPONENT(FlowerParticle)
COOKLING_DEFINE_COMPONENT(BotAnimationControl)

// ---- ExitPanel

void ExitPanel::reflect(engine::Reflector<ExitPanel>& r) {
    r.field("Panel", &ExitPanel::Panel)
        .field("BlockPanel", &ExitPanel::BlockPanel)
        .field("isPanelIn", &ExitPanel::isPanelIn)
        .method("PanelIn", &ExitPanel::PanelIn)
        .method("ClosePanel", &ExitPanel::ClosePanel)
        .method("ExitApplication", &ExitPanel::ExitApplication);
}

void ExitPanel::awake() { keepFirstWithTag(*this, "GameController"); }

void ExitPanel::update() {
    if (world().system<engine::InputSystem>().backKeyDown() && !isPanelIn) {
        isPanelIn = true;
        PanelIn();
    }
}

// The blocker comes on in the same call that starts the slide, so it is already there while the
// dialog moves in.
void ExitPanel::PanelIn() {
    BlockPanel->setActive(true);
    ExtensionMethods::Play(Panel, "movein", true);
}

void ExitPanel::ClosePanel() {
    isPanelIn = false;
    BlockPanel->setActive(false);
    ExtensionMethods::Play(Panel, "moveout", true);
}

void ExitPanel::ExitApplication() { world().quit(); }

// ---- FlowerParticle

void FlowerParticle::reflect(engine::Reflector<FlowerParticle>& r) {
    r.field("FlowerP", &FlowerParticle::FlowerP).method("PlayFlowerParticle", &FlowerParticle::PlayFlowerParticle);
}

void FlowerParticle::awake() {
    // The effects are switched off here, so PlayFlowerParticle has to activate each object before
    // it calls Play.
    for (auto& p : FlowerP) p->object().setActive(false);
    keepFirstWithTag(*this, "Respawn");
}

void FlowerParticle::PlayFlowerParticle() {
    for (auto& p : FlowerP) {
        p->object().setActive(true);
        p->Play();
    }
}

// ---- BotAnimationControl

void BotAnimationControl::reflect(engine::Reflector<BotAnimationControl>& r) {
    r.field("anim", &BotAnimationControl::anim)
        .method("Open", &BotAnimationControl::Open)
        .method("Close", &BotAnimationControl::Close);
}

void BotAnimationControl::start() {
    if (!anim) anim = getComponent<engine::Animator>();
}

void BotAnimationControl::Open() {
    // Both triggers are cleared first, so only the latest request is pending: Close followed
    // quickly by Open leaves just "Open" set.
    anim->ResetTrigger("Close");
    anim->ResetTrigger("Open");
    anim->SetTrigger("Open");
}

void BotAnimationControl::Close() {
    anim->ResetTrigger("Open");
    anim->ResetTrigger("Close");
    anim->SetTrigger("Close");
}

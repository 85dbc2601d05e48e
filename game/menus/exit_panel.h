#pragma once
// Scene furniture that outlives scene changes, and a small animation relay.
//   ExitPanel            the quit dialog (tag "GameController"): the back key (Escape on a
//                        keyboard) opens it in every scene; only the first copy stays.
//   FlowerParticle       flower particle effects (tag "Respawn"); only the first copy stays.
//   BotAnimationControl  drives an animated object with its "Open" and "Close" triggers.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component.h"

class ExitPanel : public engine::Component {
    COOKLING_COMPONENT(ExitPanel, engine::Component)
    static void reflect(engine::Reflector<ExitPanel>& r);

    engine::ObjectRef Panel;       // the dialog, with "movein" and "moveout" animation states
    engine::ObjectRef BlockPanel;  // full-screen blocker behind it
    bool isPanelIn = false;

    void PanelIn();
    void ClosePanel();
    void ExitApplication();

    void awake() override;
    void update() override;  // the back key opens the dialog (only while it is out)
};

class FlowerParticle : public engine::Component {
    COOKLING_COMPONENT(FlowerParticle, engine::Component)
    static void reflect(engine::Reflector<FlowerParticle>& r);

    std::vector<engine::Ref<engine::ParticleSystem>> FlowerP;

    void PlayFlowerParticle();
    void awake() override;
};

class BotAnimationControl : public engine::Component {
    COOKLING_COMPONENT(BotAnimationControl, engine::Component)
    static void reflect(engine::Reflector<BotAnimationControl>& r);

    engine::Ref<engine::Animator> anim;  // its own object's animator when not set

    void Open();
    void Close();
    void start() override;
};

#pragma once
// A loaded pan frying or fish scene from piece_scenes.h, driven by calling the step's methods as
// the drag wiring would.
#include <string>

#include "engine/ui/canvas_group.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/steps/piece_scenes.h"

namespace steptest {

template <class Step>
class PieceStep {
public:
    explicit PieceStep(const json& scene, float fixedStep = 1.0f / 60) : tw(testkit::gameAssets(), fixedStep) {
        registerGameClasses();
        tw.load(scene.dump());
        giveClips(tw);
        tw.seconds(0.4f);  // the settings panel links to the audio player
    }

    Step& step() { return tw.template comp<Step>("Step"); }
    engine::Object& at(const std::string& path) { return objectAt(tw, path); }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    bool draggable(const std::string& path) {
        auto* g = at(path).template getComponent<engine::CanvasGroup>();
        return g && g->interactable && g->blocksRaycasts;
    }
    float alpha(const std::string& path) { return at(path).template requireComponent<engine::CanvasGroup>().alpha; }
    float scale(const std::string& path) { return at(path).transform().localScale().x; }
    std::string loop() { return playingLoop(tw); }
    bool dropSounds() { return tw.template comp<AudioManager>("Audio").dropSrc->isPlaying(); }

    HintRecord& hint() { return tw.world().template system<HintRecord>(); }
    bool handRunning() { return hint().running(); }
    // The request the hint makes now ("item>target"), or "" when it asks for nothing.
    std::string request() {
        HintRecord& h = hint();
        if (!h.pending()) return "";
        return h.item->path() + ">" + h.target->path();
    }

    // Picks up the item at `path`, lets it go at the target's position + offset with `drop`.
    void dropAt(const std::string& path, const std::string& target, engine::Vec3 offset = {},
                void (Step::*drop)() = &Step::OnEndDrag) {
        step().OnBeginDrag(at(path).ref());
        step().OnDrag();
        step().CurrObj->transform().setPosition(at(target).transform().position() + offset);
        (step().*drop)();
    }

    testkit::TestWorld tw;
};

}  // namespace steptest

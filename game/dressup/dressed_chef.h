#pragma once
// A chef the child dressed up, where it shows off: in the kitchen while a dish cooks it wears the
// dress-up room's stored choices (dressup::wearStored, when ModelParts are named) and reacts when
// a step ends; at the end of the helper's dress-up it cheers for the new clothes. A cheer (two happy
// hops) comes once one of `Cheers` comes on show, a taste (leaning in towards the food, and back)
// once one of `Tastes` does. A cue reacts again only after it has gone and come back. The reactions move the
// object's rectangle and turn it a little; they end where they began.
#include <string>
#include <vector>

#include "engine/core/component.h"

class DressedChef : public engine::Component {
    COOKLING_COMPONENT(DressedChef, engine::Component)
    static void reflect(engine::Reflector<DressedChef>& r);

    std::string LevelName = "Dress";               // the dress-up room whose choices the chef wears
    std::vector<engine::ObjectRef> ModelParts;     // the part slots, in that room's part order
    std::vector<engine::SpritePtr> ModelPartsSpr;  // that room's part sprites
    std::vector<engine::ObjectRef> Cheers;         // a step's end that makes the chef cheer
    std::vector<engine::ObjectRef> Tastes;         // a step's end that makes the chef taste

    static constexpr float kCheerSeconds = 1.0f;
    static constexpr float kTasteSeconds = 1.2f;

    enum class Reaction { None, Cheer, Taste };
    Reaction reacting() const { return reaction_; }

    void Cheer() { begin(Reaction::Cheer); }
    void Taste() { begin(Reaction::Taste); }

    void start() override;
    void update() override;
    void onDisabled() override;

private:
    void begin(Reaction r);
    void rest();
    Reaction reaction_ = Reaction::None;
    float time_ = 0;
    engine::Vec2 restAt_{};
    engine::Vec3 restAngles_{};
    std::vector<bool> cheersShown_, tastesShown_;
};

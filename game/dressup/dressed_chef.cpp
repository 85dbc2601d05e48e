#include "game/dressup/dressed_chef.h"

#include <cmath>
#include <numbers>

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/dressup/stored_look.h"

COOKLING_DEFINE_COMPONENT(DressedChef)

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHop = 70;       // canvas units of a cheer's hop
constexpr float kCheerTurn = 6;  // degrees it sways while hopping
constexpr float kLean = 12;      // degrees it leans in to taste
constexpr float kTasteDip = 25;  // canvas units it dips while leaning in

// Whether any cue newly came on show since the last look (each remembered in `shown`).
bool newlyShown(const std::vector<engine::ObjectRef>& cues, std::vector<bool>& shown) {
    shown.resize(cues.size());
    bool any = false;
    for (size_t i = 0; i < cues.size(); ++i) {
        const engine::Object* cue = cues[i].get();
        bool now = cue && cue->activeInHierarchy();
        any = any || (now && !shown[i]);
        shown[i] = now;
    }
    return any;
}
}  // namespace

void DressedChef::reflect(engine::Reflector<DressedChef>& r) {
    r.field("LevelName", &DressedChef::LevelName)
        .field("ModelParts", &DressedChef::ModelParts)
        .field("ModelPartsSpr", &DressedChef::ModelPartsSpr)
        .field("Cheers", &DressedChef::Cheers)
        .field("Tastes", &DressedChef::Tastes)
        .method("Cheer", &DressedChef::Cheer)
        .method("Taste", &DressedChef::Taste);
}

void DressedChef::start() {
    dressup::wearStored(LevelName, ModelParts, ModelPartsSpr, [this](const std::string& w) {
        engine::log::warning("DressedChef on " + object().path() + ": " + w);
    });
    if (auto* rect = object().getComponent<engine::RectTransform>()) restAt_ = rect->anchoredPosition();
    restAngles_ = transform().localEulerAngles();
    newlyShown(Cheers, cheersShown_);  // what already shows at the start is no step's end
    newlyShown(Tastes, tastesShown_);
}

void DressedChef::begin(Reaction r) {
    if (reaction_ != Reaction::None) rest();
    reaction_ = r;
    time_ = 0;
}

void DressedChef::update() {
    if (newlyShown(Tastes, tastesShown_)) Taste();
    if (newlyShown(Cheers, cheersShown_)) Cheer();
    if (reaction_ == Reaction::None) return;
    time_ += world().time().deltaTime;
    const float length = reaction_ == Reaction::Cheer ? kCheerSeconds : kTasteSeconds;
    if (time_ >= length) return rest();
    const float k = time_ / length;
    float up = 0, turn = 0;
    if (reaction_ == Reaction::Cheer) {
        up = kHop * std::fabs(std::sin(2 * kPi * k));  // two hops
        turn = kCheerTurn * std::sin(4 * kPi * k);
    } else {
        const float lean = std::sin(kPi * k);  // in and back out
        up = -kTasteDip * lean;
        turn = -kLean * lean;  // clockwise: towards the food on its right
    }
    if (auto* rect = object().getComponent<engine::RectTransform>())
        rect->setAnchoredPosition(restAt_ + engine::Vec2{0, up});
    transform().setLocalEulerAngles({restAngles_.x, restAngles_.y, restAngles_.z + turn});
}

void DressedChef::rest() {
    reaction_ = Reaction::None;
    if (auto* rect = object().getComponent<engine::RectTransform>()) rect->setAnchoredPosition(restAt_);
    transform().setLocalEulerAngles(restAngles_);
}

void DressedChef::onDisabled() {
    if (reaction_ != Reaction::None) rest();
}

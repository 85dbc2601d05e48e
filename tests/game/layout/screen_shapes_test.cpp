// Every scene of the game on the screens children play on, from a 4:3 tablet to a 21:9 phone:
// everything a child must reach lies on the screen and clear of the settings gear, the hint hand
// lies whole on the screen, whatever can be dragged or pressed is big enough for a finger (a
// pulsing button at its smallest), and no picture is stretched out of shape (round plates stay
// round).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/pointer_events.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/toolkit/custom_button.h"
#include "tests/game/game_world.h"

namespace {

using gametest::GameWorld;

struct Shape {
    const char* name;
    engine::Vec2 screen;
};
const Shape kShapes[] = {{"4:3", {1024, 768}},     {"16:9", {1920, 1080}},    {"19.5:9", {2340, 1080}},
                         {"21:9", {2520, 1080}},   {"5:4", {1280, 1024}},     {"small 4:3", {640, 480}},
                         {"square", {1080, 1080}}, {"portrait", {1080, 1920}}};

// Whether a child can see the object: active, not faded out, not scaled to nothing. An item that
// is deaf until its turn counts: the child sees it and will need it.
bool shown(const engine::Object& o) {
    if (!o.activeInHierarchy()) return false;
    engine::Vec3 s = o.transform().lossyScale();
    if (std::fabs(s.x) < 1e-3f || std::fabs(s.y) < 1e-3f) return false;
    for (const engine::Object* x = &o; x; x = x->transform().parentPtr()) {
        const auto* g = x->getComponent<engine::CanvasGroup>();
        if (g && g->enabled() && g->alpha <= 0.01f) return false;
    }
    return true;
}

// Whether the object can be picked up and dragged.
bool draggable(const engine::Object& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* t = dynamic_cast<const engine::EventTrigger*>(c.get())) {
            if (!t->beginDrag.listeners.empty()) return true;
        } else if (dynamic_cast<const engine::IBeginDragHandler*>(c.get())) {
            return true;
        }
    }
    return false;
}

// Whether the object answers a finger: a press, a click or a drag.
bool takesTheFinger(const engine::Object& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* t = dynamic_cast<const engine::EventTrigger*>(c.get())) {
            if (!t->pointerDown.listeners.empty() || !t->pointerClick.listeners.empty() ||
                !t->beginDrag.listeners.empty())
                return true;
            continue;
        }
        if (dynamic_cast<const engine::IPointerClickHandler*>(c.get()) ||
            dynamic_cast<const engine::IBeginDragHandler*>(c.get()) ||
            dynamic_cast<const engine::IPointerDownHandler*>(c.get()))
            return true;
    }
    return false;
}

// The screen rectangle of a layout rectangle: min and max corners in pixels.
std::pair<engine::Vec2, engine::Vec2> onScreen(engine::World& world, const engine::RectTransform& rt) {
    engine::DrawContext ctx = engine::screenContext(world);
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (engine::Vec3 c : rt.worldCorners()) {
        engine::Vec2 p = ctx.toScreen(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

TEST(ScreenShapes, EverythingToReachIsOnScreenAndNoPictureIsStretched) {
    GameWorld w;
    for (const std::string& scene : w.scenes().buildList()) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(scene + " at " + shape.name);
            w.world().setScreenSize(shape.screen);
            ASSERT_TRUE(w.scenes().loadSceneNow(scene));
            w.seconds(3);  // items pop in
            // The settings gear in the top right corner, where it is in every scene that has it.
            engine::ObjectRef gear = w.world().find("SettingPanel/SettingsBtn");
            std::pair<engine::Vec2, engine::Vec2> gearRect{{1e9f, 1e9f}, {-1e9f, -1e9f}};
            engine::Object* panel = gear ? gear->transform().parentPtr() : nullptr;
            if (gear) gearRect = onScreen(w.world(), *gear->getComponent<engine::RectTransform>());

            for (auto* rt : w.world().findAll<engine::RectTransform>()) {
                engine::Object& o = rt->object();
                if (!shown(o) || !takesTheFinger(o)) continue;
                auto [lo, hi] = onScreen(w.world(), *rt);
                bool inPanel = false;
                for (const engine::Object* x = &o; x; x = x->transform().parentPtr()) inPanel = inPanel || x == panel;
                EXPECT_TRUE(inPanel || lo.x >= gearRect.second.x || hi.x <= gearRect.first.x ||
                            lo.y >= gearRect.second.y || hi.y <= gearRect.first.y)
                    << o.path() << " lies over the settings gear";
                const float slack = 2;  // pixels
                EXPECT_TRUE(lo.x >= -slack && lo.y >= -slack && hi.x <= shape.screen.x + slack &&
                            hi.y <= shape.screen.y + slack)
                    << o.path() << " reaches off the screen: (" << lo.x << ", " << lo.y << ") to (" << hi.x << ", "
                    << hi.y << ")";
                // A small child's finger needs something the size of a fingertip and more; a button
                // that pulses counts at the smallest it pulses to.
                if (shape.screen.x == 1920) {
                    engine::Vec3 scale = o.transform().lossyScale();
                    engine::Rect r = rt->rect();
                    if (draggable(o)) {
                        float across = std::max(r.width * std::fabs(scale.x), r.height * std::fabs(scale.y)) * 100;
                        EXPECT_GE(across, 160) << o.path() << " is too small to pick up";
                    }
                    if (auto* button = o.getComponent<CustomButton>(); button && button->Pulsate) {
                        engine::Vec3 local = o.transform().localScale();
                        auto smallest = [&](float lossy, float now, float rest) {
                            return std::fabs(lossy / now) * (std::fabs(rest) - std::fabs(button->pulseScale));
                        };
                        float across = std::min(r.width * smallest(scale.x, local.x, button->startScale.x),
                                                r.height * smallest(scale.y, local.y, button->startScale.y)) *
                                       100;
                        EXPECT_GE(across, 160) << o.path() << " pulses down to " << across << " units across";
                    }
                }
            }
            // The hint hand, when it shows, is on the screen whole: a child looks at the hand, not
            // only at its fingertip.
            if (engine::ObjectRef hand = w.world().find("Canvas/Play/Hand"); hand && shown(*hand)) {
                auto [lo, hi] = onScreen(w.world(), *hand->getComponent<engine::RectTransform>());
                EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= shape.screen.x && hi.y <= shape.screen.y)
                    << "the hand reaches off the screen: (" << lo.x << ", " << lo.y << ") to (" << hi.x << ", " << hi.y
                    << ")";
            }
            for (auto* image : w.world().findAll<engine::Image>()) {
                engine::Object& o = image->object();
                const engine::RectTransform* rt = image->rectTransform();
                if (!image->sprite || image->fit != engine::ImageFit::Stretch || !rt || !o.activeInHierarchy())
                    continue;
                if (image->sprite->pixelWidth <= 0 || image->sprite->pixelHeight <= 0) continue;
                // In the object's own axes, so a turned picture counts as it is drawn.
                engine::Vec3 scale = o.transform().lossyScale();
                engine::Rect r = rt->rect();
                float width = r.width * std::fabs(scale.x), height = r.height * std::fabs(scale.y);
                if (width < 1e-3f || height < 1e-3f) continue;  // scaled away
                float drawn = width / height;
                float own = float(image->sprite->pixelWidth) / float(image->sprite->pixelHeight);
                EXPECT_LT(std::fabs(std::log(drawn / own)), 0.04f)
                    << o.path() << " (" << image->sprite->path << ") is drawn at " << drawn << ":1, its picture is "
                    << own << ":1";
            }
        }
    }
}

}  // namespace

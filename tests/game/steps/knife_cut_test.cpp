// The knife cutting step: the hint, the drop test in the x-y plane, the one-second cut and the
// pointer wiring.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "game/steps/knife_cut.h"
#include "tests/game/steps/step_scene.h"

namespace {

using engine::Vec3;
using steptest::json;
using steptest::ui;

// A board "Canvas/Board" holding a spoon and the knife (sibling index 1), the plate with the
// bread, the hand and the parent-while-dragging object.
json knifeScene() {
    json knife = ui("Knife", 500, 200);
    // The scene data names the step's methods as strings, so the pointer test reaches KnifeCut
    // through this wiring alone, while the other tests call the methods directly.
    knife["components"].push_back(steptest::dragWiring("KnifeCut", "OnBeginDrag", "OnDrag", "OnEndDrag"));
    json board = ui("Board", 0, 0, false);
    board["rect"]["sizeDelta"] = {1920, 1080};
    board["children"] = json::array({ui("Spoon", 700, 200), knife});
    json bread = ui("Bread", -300, -200);
    // The Animator starts disabled, so its enabled flag can later serve as the sign that the cut
    // is running.
    bread["components"].push_back({{"type", "Animator"}, {"enabled", false}});
    json hand = steptest::inactive(ui("Hand", 0, 0));
    // Once shown, the hand passes over the knife. As a raycast target it could take the press
    // meant for the knife.
    hand["components"][0]["raycastTarget"] = false;

    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back(
        {{"name", "Canvas"},
         {"components", json::array({{{"type", "Canvas"}}})},
         {"children", json::array({board, ui("Plate", -300, -200), bread, ui("Drag", 0, 0, false), hand})}});
    objects.push_back({{"name", "Step"},
                       {"components", json::array({{{"type", "KnifeCut"},
                                                    {"HandAnim", "Canvas/Hand"},
                                                    {"ParentObj", "Canvas/Drag"},
                                                    {"plate", "Canvas/Plate"},
                                                    {"Bread", "Canvas/Bread"},
                                                    {"Knife", "Canvas/Board/Knife"}}})}});
    return objects;
}

class Knife {
public:
    // Classes are registered before the load because the scene refers to component types by name.
    // The 0.4 s that pass here are also what the hint test measures, so changing this wait changes
    // the expected hand position there.
    Knife() {
        steptest::registerGameClasses();
        tw.load(knifeScene().dump());
        steptest::giveClips(tw);
        completed = steptest::countRaises(step().OnComplete);
        tw.seconds(0.4f);  // the settings panel links to the audio player
    }
    KnifeCut& step() { return tw.comp<KnifeCut>("Step"); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    // Reads the bread's Animator, which the step enables for the length of the cut and disables
    // again at its end.
    bool cutting() { return at("Canvas/Bread").requireComponent<engine::Animator>().enabled(); }
    bool dropSounds() { return tw.comp<AudioManager>("Audio").dropSrc->isPlaying(); }

    testkit::TestWorld tw;
    std::shared_ptr<int> completed;
};

TEST(KnifeCut, HintSlidesFromTheKnifeToThePlate) {
    Knife k;
    engine::Object& hand = k.at("Canvas/Hand");
    // Started at the first frame; about 0.4 s into its one-second pass, on the line to the plate.
    EXPECT_TRUE(hand.activeSelf());
    Vec3 knife = k.at("Canvas/Board/Knife").transform().position();
    Vec3 plate = k.at("Canvas/Plate").transform().position();
    Vec3 path = plate - knife, done = hand.transform().position() - knife;
    // Projects the hand's travel onto the knife-to-plate path, giving 0 at the knife and 1 at the
    // plate. In canvas units the path is (-800, -400), so after 0.4 s the hand should be near
    // (180, 40).
    float along = (done.x * path.x + done.y * path.y) / (path.x * path.x + path.y * path.y);
    EXPECT_NEAR(along, 0.4f, 0.04f);
    // The projection ignores sideways drift, so this second check measures how far the hand is
    // from the line itself.
    EXPECT_NEAR(Vec3::distance(knife + path * along, hand.transform().position()), 0, 1e-3);
}

TEST(KnifeCut, DropIsAcceptedStrictlyWithinTwoOfThePlateInTheXYPlane) {
    // The diagonal case has 1.5 on both axes, each below 2, yet its length is sqrt(4.5), about
    // 2.12. It fails if the step compares the axes separately instead of the distance.
    struct Case {
        const char* name;
        Vec3 offset;  // from the plate, world units
        bool accepted;
    } cases[] = {
        {"exactly 2.0 away", {-2, 0, 0}, false},
        {"1.99 away", {0, 1.99f, 0}, true},
        {"diagonal, 2.12 away", {1.5f, 1.5f, 0}, false},
        {"on the plate, 5 away in depth (depth does not count)", {0, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since an accepted drop leaves the knife inactive and the
        // completion count raised.
        Knife k;
        engine::Object& knife = k.at("Canvas/Board/Knife");
        const Vec3 start = knife.transform().position();
        KnifeCut& step = k.step();

        step.OnBeginDrag(knife.ref());
        EXPECT_EQ(knife.transform().parentPtr(), &k.at("Canvas/Drag"));
        EXPECT_TRUE(k.at("Canvas/Hand").activeSelf());  // the begin leaves the hand alone
        step.OnDrag();
        EXPECT_FALSE(k.at("Canvas/Hand").activeSelf());
        // Placed after OnDrag, so the drop is judged at exactly this offset whatever the drag did
        // to the position.
        knife.transform().setPosition(k.at("Canvas/Plate").transform().position() + c.offset);
        step.OnEndDrag();

        // Back where it was picked up, at once, accepted or not.
        EXPECT_EQ(knife.transform().parentPtr(), &k.at("Canvas/Board"));
        EXPECT_EQ(knife.transform().siblingIndex(), 1);
        EXPECT_NEAR(Vec3::distance(knife.transform().position(), start), 0, 1e-5);
        EXPECT_EQ(knife.activeSelf(), !c.accepted);
        EXPECT_EQ(k.cutting(), c.accepted);
        EXPECT_EQ(k.dropSounds(), c.accepted);

        // The two waits bracket the one-second cut: at 0.95 s nothing has been raised, at 1.05 s
        // the accepted case has completed.
        k.tw.seconds(0.95f);
        EXPECT_EQ(*k.completed, 0);
        k.tw.seconds(0.1f);
        EXPECT_EQ(*k.completed, c.accepted ? 1 : 0);
        EXPECT_FALSE(k.cutting());
        // Two more seconds show that completion is raised once and not repeated.
        k.tw.seconds(2);
        EXPECT_EQ(*k.completed, c.accepted ? 1 : 0);
        EXPECT_FALSE(k.at("Canvas/Hand").activeSelf());  // the hint does not come back
        EXPECT_TRUE(k.tw.log().errors().empty());
    }
}

TEST(KnifeCut, PointerDragThroughTheSceneWiringCutsOnce) {
    Knife k;
    auto& input = k.tw.world().system<engine::InputSystem>();
    // Taken while the knife is still on the board, because the last gesture has to press this spot
    // after the knife has gone.
    const engine::Vec2 knifePoint = k.tw.screenOf("Canvas/Board/Knife");

    k.tw.dragTo("Canvas/Board/Knife", {1800, 1000});  // far from the plate
    EXPECT_TRUE(k.at("Canvas/Board/Knife").activeSelf());
    EXPECT_FALSE(k.cutting());

    k.tw.drag("Canvas/Board/Knife", "Canvas/Plate");
    EXPECT_FALSE(k.at("Canvas/Board/Knife").activeSelf());
    EXPECT_TRUE(k.cutting());

    // The knife is gone: a second drag from its place reaches nothing.
    input.pointerDown(knifePoint);
    // The frames between press, move and release let the input system handle them as separate
    // steps of one gesture.
    k.tw.frames(1);
    input.pointerMove(k.tw.screenOf("Canvas/Plate"));
    k.tw.frames(1);
    input.pointerUp(k.tw.screenOf("Canvas/Plate"));
    // Long enough for the cut to end. A second accepted drop would show up as a count other than
    // 1.
    k.tw.seconds(1.1f);
    EXPECT_EQ(*k.completed, 1);
    EXPECT_FALSE(k.cutting());
    EXPECT_TRUE(k.tw.log().errors().empty());
}

TEST(KnifeCut, EveryOperationAndFieldIsReachableByName) {
    const engine::ClassInfo& info = KnifeCut::staticClass();
    // Scenes bind to these strings, so renaming a member in the class without its registered name
    // would break wiring that the compiler can't check.
    for (const char* method : {"OnBeginDrag", "OnDrag", "OnEndDrag", "FinishAnim"})
        EXPECT_TRUE(info.method(method)) << method;
    for (const char* field : {"HandAnim", "ParentObj", "plate", "Bread", "Knife", "OnComplete", "CurrObj", "TempParent",
                              "CurrId", "TempIndex", "pos"})
        EXPECT_TRUE(info.field(field)) << field;
}

}  // namespace

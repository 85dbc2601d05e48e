/*
 * Checks which objects survive a scene load and how the menu animations respond to repeated
 * requests. Scenes are built from small JSON strings, input or direct calls drive the components,
 * and simulated time is advanced before reading the result. The exit dialog and the flower effects
 * each keep their first copy when a later scene brings another, so those tests compare component
 * addresses as well as counts.
 */
#include "game/menus/exit_panel.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "tests/game/menus/menus_fixture.h"

using menus_test::MenusWorld;

namespace {

struct Dialog : MenusWorld {
    Dialog() { load(R"([{"template": "ExitDialog"}])", "First"); }
    // Looks the component up on each call, so after another load the reference shows which copy is
    // really there.
    ExitPanel& panel() { return comp<ExitPanel>("ExitDialog"); }
    engine::Animator& animator() { return *any("Panel")->getComponent<engine::Animator>(); }
};

}  // namespace

TEST(ExitDialog, TheBackKeyOpensItOnceAndClosingReArmsIt) {
    Dialog d;
    d.backKey();
    EXPECT_TRUE(d.panel().isPanelIn);
    EXPECT_TRUE(d.any("Blocker")->activeSelf());
    EXPECT_TRUE(d.any("Panel")->activeSelf());
    EXPECT_EQ(d.animator().currentState(), "movein");
    d.seconds(0.2f);
    // A restarted "movein" would fall back to zero, so time moving past this value shows that the
    // second press was ignored.
    float t = d.animator().normalizedTime();
    d.backKey();  // already in: the dialog does not start over
    EXPECT_GT(d.animator().normalizedTime(), t);

    d.click("ExitDialog/Panel/No");
    EXPECT_FALSE(d.panel().isPanelIn);
    EXPECT_FALSE(d.any("Blocker")->activeSelf());
    EXPECT_EQ(d.animator().currentState(), "moveout");
    d.seconds(0.5f);
    EXPECT_FALSE(d.any("Panel")->activeSelf());  // slid out of view

    d.backKey();
    EXPECT_TRUE(d.panel().isPanelIn);
    EXPECT_EQ(d.animator().currentState(), "movein");
    d.seconds(0.5f);
    d.click("ExitDialog/Panel/Yes");
    EXPECT_TRUE(d.world().quitRequested());
    EXPECT_TRUE(d.log().errors().empty()) << d.log().errors().front();
}

TEST(ExitDialog, ALaterSceneKeepsTheFirstDialogAndItsState) {
    Dialog d;
    ExitPanel* first = &d.panel();
    d.backKey();
    d.load(R"([{"template": "ExitDialog"}, {"template": "FlowerParticles"}])", "Second");
    // The second scene's own dialog needs this frame to go away before the tags are counted.
    d.frames(1);
    ASSERT_EQ(d.world().findAllWithTag("GameController").size(), 1u);
    EXPECT_EQ(&d.panel(), first);
    EXPECT_TRUE(first->isPanelIn);
    EXPECT_TRUE(d.any("Blocker")->activeSelf());
}

TEST(FlowerParticles, OnlyTheFirstCopyStaysAndItPlaysEveryEffect) {
    MenusWorld w;
    w.load(R"([{"template": "FlowerParticles"}])", "First");
    auto* flowers = &w.comp<FlowerParticle>("FlowerParticles");
    ASSERT_EQ(flowers->FlowerP.size(), 4u);
    for (auto& p : flowers->FlowerP) EXPECT_FALSE(p->object().activeSelf());
    w.load(R"([{"template": "FlowerParticles"}])", "Second");
    w.frames(1);
    ASSERT_EQ(w.world().findAllWithTag("Respawn").size(), 1u);
    EXPECT_EQ(&w.comp<FlowerParticle>("FlowerParticles"), flowers);

    flowers->PlayFlowerParticle();
    w.frames(1);
    for (auto& p : flowers->FlowerP) {
        EXPECT_TRUE(p->object().activeSelf());
        EXPECT_GT(p->particleCount(), 0) << p->name();
    }
}

TEST(BotAnimation, OpenAndCloseLeaveOnlyTheirOwnTrigger) {
    MenusWorld w;
    w.load(R"([{"name": "Bot", "components": [{"type": "Animator"}, {"type": "BotAnimationControl"}]}])");
    w.frames(1);  // takes its own animator before its first frame
    auto& bot = w.comp<BotAnimationControl>("Bot");
    auto& anim = w.comp<engine::Animator>("Bot");
    // Close comes first so that Open has a pending trigger to clear. No frame runs in between, so
    // the animator cannot have consumed it.
    bot.Close();
    bot.Open();
    EXPECT_TRUE(anim.isTriggerSet("Open"));
    EXPECT_FALSE(anim.isTriggerSet("Close"));
    bot.Close();
    EXPECT_TRUE(anim.isTriggerSet("Close"));
    EXPECT_FALSE(anim.isTriggerSet("Open"));
}

// The hand on a control to tap: shown from the control's first frame, gone with the tap, and left
// alone when the step has asked for something else before the tap's listener runs.
#include <gtest/gtest.h>

#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"
#include "game/toolkit/register.h"
#include "game/toolkit/tap_hint.h"
#include "tests/testkit/testkit.h"

namespace {

// Drives a TapHint on a canvas control and checks what it does to the world's shared HintRecord.
// The scene gives the Door a TapHint whose HandAnim is the path of an inactive Hand, and the
// single frame run after loading is enough for the record to be running, with the Door as both
// item and target. The tests then call Tapped() directly instead of sending pointer input, once
// with that hint still current and once after another request has replaced it.
struct TapHintWorld : testkit::TestWorld {
    TapHintWorld() {
        registerToolkitClasses();
        load(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                   {"name": "Door", "rect": {"anchoredPosition": [300, 0], "size": [300, 300]},
                    "components": [{"type": "Image"}, {"type": "TapHint", "HandAnim": "Canvas/Hand"}]},
                   {"name": "Tray", "rect": {"anchoredPosition": [-400, 0], "size": [300, 200]}, "components": [{"type": "Image"}]},
                   {"name": "Hand", "active": false, "rect": {"size": [200, 200]}, "components": [{"type": "Image", "raycastTarget": false}]}]}])");
        frames(1);
    }
    HintRecord& hint() { return world().system<HintRecord>(); }
    TapHint& tapHint() { return *obj("Canvas/Door").getComponent<TapHint>(); }
};

TEST(TapHint, TheHandRestsOnTheControlUntilItIsTapped) {
    TapHintWorld w;
    ASSERT_TRUE(w.hint().running());
    EXPECT_TRUE(w.hint().pending());
    EXPECT_TRUE(w.hint().item == w.obj("Canvas/Door").ref());
    EXPECT_TRUE(w.hint().target == w.obj("Canvas/Door").ref());
    w.seconds(0.5f);
    EXPECT_NEAR(
        engine::Vec3::distance(w.hint().hand->transform().position(), w.obj("Canvas/Door").transform().position()), 0,
        1e-3);

    w.tapHint().Tapped();
    EXPECT_FALSE(w.hint().running());
    EXPECT_FALSE(w.hint().asking);
    // Ten seconds outlasts the six-second idle wait, so a record that was still asking would have
    // brought the hand back by now.
    w.seconds(10);
    EXPECT_FALSE(w.hint().running()) << "no idle hint for a tap already made";
}

TEST(TapHint, ATapAfterTheStepMovedOnLeavesTheNewHint) {
    TapHintWorld w;
    // This overwrites the shared record, with the Tray as item and the Door now just the target,
    // so Tapped() must tell this hint from its own.
    ExtensionMethods::arrowhandAnim(w.hint().hand, w.obj("Canvas/Tray").ref(), w.obj("Canvas/Door").ref(), 1);
    w.tapHint().Tapped();
    EXPECT_TRUE(w.hint().running());
    EXPECT_TRUE(w.hint().asking);
    EXPECT_TRUE(w.hint().item == w.obj("Canvas/Tray").ref());
}

}  // namespace

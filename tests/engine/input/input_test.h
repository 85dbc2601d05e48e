#pragma once
// Fixture for pointer tests: a 1920 x 1080 world, where one canvas unit is one pixel.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "tests/engine/input/recorder.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/testkit/testkit.h"

namespace inputtest {

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        journal().clear();
    }
    void load(const std::string& canvasChildren) { tw.load(uitest::canvasScene(canvasChildren)); }
    engine::InputSystem& input() { return tw.world().system<engine::InputSystem>(); }
    // Screen pixels of a canvas point (origin at the canvas centre, y up).
    static engine::Vec2 at(float x, float y) { return {960 + x, 540 - y}; }

    void press(engine::Vec2 p) {
        input().pointerDown(p);
        tw.frames(1);
    }
    void move(engine::Vec2 p) {
        input().pointerMove(p);
        tw.frames(1);
    }
    void release(engine::Vec2 p) {
        input().pointerUp(p);
        tw.frames(1);
    }
    std::string hitName(engine::Vec2 p) {
        engine::ObjectRef o = input().hitTest(p);
        return o ? o->name() : "none";
    }

    testkit::TestWorld tw;
};

inline const std::string kRecorder = R"({"type": "Recorder"})";

}  // namespace inputtest

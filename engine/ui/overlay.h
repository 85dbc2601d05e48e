#pragma once
// The immediate-mode debug overlay: components call label() and button() from update() every
// frame they want them shown; they are drawn on top of everything, in screen pixels (origin
// top-left, y down). A button returns true in the frame after a press inside its rectangle (a
// press goes to the first button, in call order, that contains it). Pointer-down events of the
// input system are presses; tests and scripts may also inject them with press(). A pointer press
// on a button on show is the overlay's alone: the game under it never sees it (takes()). A
// button's label is drawn smaller where it would spill out of the button.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect.h"

namespace engine {

struct OverlayStyle {
    float fontSize = 24;  // pixels
    Color color{1, 1, 1, 1};
    int alignX = 0;  // 0 left, 1 centre, 2 right
    int alignY = 0;  // 0 top, 1 middle, 2 bottom
};

class Overlay : public System {
public:
    explicit Overlay(World& world);
    Phase phase() const override { return Phase::Early; }
    void update(float deltaTime) override;  // starts a new frame of items and presses

    void label(Rect r, std::string_view text);
    void label(Rect r, std::string_view text, const OverlayStyle& style);
    bool button(Rect r, std::string_view text);
    Vec2 screenSize() const { return world_.screenSize(); }

    // A press at a screen point, seen by buttons in the next frame.
    void press(Vec2 screen) { incoming_.push_back(screen); }
    // Whether a press at the point lands on a button on show: one of the last frame drawn, or
    // of this frame so far.
    bool takes(Vec2 screen) const;

    // The styles label() and button() use when none is given.
    OverlayStyle labelStyle;
    OverlayStyle buttonStyle{24, {1, 1, 1, 1}, 1, 1};
    Color buttonColor{0.2f, 0.2f, 0.25f, 0.85f};

    // Appends this frame's items.
    void draw(DrawList& out) const;

private:
    struct Item {
        Rect rect;
        std::string text;
        OverlayStyle style;
        bool isButton;
    };
    World& world_;
    std::vector<Item> items_;
    std::vector<Rect> shownButtons_;  // the buttons of the frame before items_
    std::vector<Vec2> incoming_;      // presses for the next frame
    std::vector<Vec2> presses_;       // presses of this frame, not yet taken by a button
};

// The current world's overlay.
Overlay& overlay();

}  // namespace engine

/*
 * Keeps buttons and labels for one frame at a time: label() and button() append to one item list,
 * draw() turns that list into commands, and update() empties it. Presses pass through two queues,
 * so button() sees only those that arrived before the latest update(). That makes update() the
 * step that has to run ahead of a frame's label and button calls.
 */
#include "engine/ui/overlay.h"

#include <utility>

namespace engine {

Overlay::Overlay(World& world) : world_(world) {}

void Overlay::update(float) {
    shownButtons_.clear();
    // Saves the button rectangles before the items go, so takes() still knows the last frame's
    // buttons while items_ is empty or half filled.
    for (const Item& item : items_)
        if (item.isButton) shownButtons_.push_back(item.rect);
    items_.clear();
    // Presses that no button took are dropped here, after one frame.
    presses_ = std::exchange(incoming_, {});
}

void Overlay::label(Rect r, std::string_view text) { label(r, text, labelStyle); }

void Overlay::label(Rect r, std::string_view text, const OverlayStyle& style) {
    items_.push_back({r, std::string(text), style, false});
}

bool Overlay::button(Rect r, std::string_view text) {
    items_.push_back({r, std::string(text), buttonStyle, true});
    for (auto it = presses_.begin(); it != presses_.end(); ++it)
        if (r.contains(*it)) {
            // Removing the press keeps an overlapping button called later from firing on it too.
            presses_.erase(it);
            return true;
        }
    return false;
}

bool Overlay::takes(Vec2 screen) const {
    for (const Item& item : items_)
        if (item.isButton && item.rect.contains(screen)) return true;
    for (const Rect& r : shownButtons_)
        if (r.contains(screen)) return true;
    return false;
}

void Overlay::draw(DrawList& out) const {
    for (const Item& item : items_) {
        const Rect& r = item.rect;
        std::array<Vec2, 4> quad{Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height},
                                 Vec2{r.x, r.y + r.height}};
        if (item.isButton) {
            DrawCommand bg;
            bg.kind = DrawCommand::Kind::Rect;
            bg.quad = quad;
            bg.color = buttonColor;
            out.commands.push_back(std::move(bg));
        }
        if (item.text.empty()) continue;
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.quad = quad;
        t.text = item.text;
        t.fontSize = item.style.fontSize;
        t.color = item.style.color;
        t.alignX = item.style.alignX;
        t.alignY = item.style.alignY;
        t.shrinkToFit = item.isButton;  // a label never spills out of its button
        out.commands.push_back(std::move(t));
    }
}

Overlay& overlay() { return World::current().system<Overlay>(); }

}  // namespace engine

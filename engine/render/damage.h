#pragma once
// What changed between two frames: the screen rectangles where a new draw list may give other
// pixels than the last one. A frame whose list is the same draws nothing at all; one where only
// a pulsing button changed redraws that button's rectangle. Comparing whole lists keeps the
// change tracking in one place: nothing else needs to say what it moved, tinted or showed.
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Whole pixels, x0..x1 and y0..y1 exclusive of the far edge.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    bool intersects(const PixelRect& o) const;
    PixelRect united(const PixelRect& o) const;  // the smallest rectangle holding both
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

bool sameCommand(const DrawCommand& a, const DrawCommand& b);

// A draw list with the pixels each of its commands may touch (a backend knows where its text
// lands; empty when a command shows nothing).
struct BoundedList {
    const DrawList& list;
    const std::vector<PixelRect>& bounds;  // one per command
};

// The rectangles (inside the screen, few and not overlapping) outside which `next` draws the same
// pixels as `prev`: none when the lists are the same; the whole screen when the size or the clear
// colour changed, or when the changes cover most of it. Commands are compared in order: a run of
// them that changed, came or went damages where it was and where it is.
std::vector<PixelRect> damage(BoundedList prev, BoundedList next);

}  // namespace engine

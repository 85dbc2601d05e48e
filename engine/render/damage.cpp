/*
 * Compares two draw lists command by command and returns the screen rectangles that need
 * redrawing. Commands equal at the start and end of both lists are skipped; the differing middle
 * contributes its old and new bounds, so a moved item is both erased and drawn. These rectangles
 * are clipped to the screen, merged until none overlap, and replaced by the whole screen when they
 * cover too much of it.
 */
#include "engine/render/damage.h"

#include <algorithm>

namespace engine {

// The comparisons are strict because the far edges are exclusive: x ranges 0..10 and 10..20 touch
// but share no pixel.
bool PixelRect::intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

PixelRect PixelRect::united(const PixelRect& o) const {
    // Without the empty checks, a default rectangle would stretch the result to the origin; with
    // them, a union can start from PixelRect{}.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// A field that affects drawing must be compared here, or a change to it alone causes no redraw.
bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    auto sameVertex = [](const Vertex& u, const Vertex& v) {
        return u.position == v.position && u.uv == v.uv && u.color == v.color;
    };
    return a.kind == b.kind && a.sprite == b.sprite && a.quad == b.quad && a.uvMin == b.uvMin && a.uvMax == b.uvMax &&
           a.color == b.color && a.filled == b.filled && a.fillMethod == b.fillMethod && a.fillAmount == b.fillAmount &&
           a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise && a.text == b.text &&
           a.fontSize == b.fontSize && a.alignX == b.alignX && a.alignY == b.alignY && a.shrinkToFit == b.shrinkToFit &&
           a.indices == b.indices &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), sameVertex);
}

namespace {

constexpr size_t kMostRects = 8;      // more are drawn as their bounding box
constexpr double kMostlyWhole = 0.6;  // changes over this share of the screen redraw all of it

// Merges overlapping rectangles until none overlap; too many become one.
std::vector<PixelRect> tidy(std::vector<PixelRect> rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    for (bool merged = true; merged;) {
        // The scan restarts after each merge, since the grown rectangle may now overlap one that
        // was already passed. Each merge removes a rectangle, so the loop ends.
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (rects[i].intersects(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + long(j));
                    merged = true;
                }
    }
    if (rects.size() > kMostRects) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.united(r);
        rects = {all};
    }
    return rects;
}

}  // namespace

std::vector<PixelRect> damage(BoundedList prev, BoundedList next) {
    const PixelRect screen{0, 0, int(next.list.screenSize.x), int(next.list.screenSize.y)};
    if (prev.list.screenSize != next.list.screenSize || prev.list.clearColor != next.list.clearColor) return {screen};
    const auto& a = prev.list.commands;
    const auto& b = next.list.commands;
    auto boundsOf = [](const BoundedList& l, size_t i) { return i < l.bounds.size() ? l.bounds[i] : PixelRect{}; };
    // The unchanged commands at both ends; what lies between changed, came or went.
    size_t head = 0;
    while (head < a.size() && head < b.size() && sameCommand(a[head], b[head])) ++head;
    size_t tail = 0;
    // Subtracting `head` keeps a command from counting at both ends: for [A] against [A, A], head
    // is 1 and tail stays 0.
    while (tail < a.size() - head && tail < b.size() - head &&
           sameCommand(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    std::vector<PixelRect> rects;
    auto clipped = [&](const PixelRect& r) {
        // A rectangle wholly off screen comes out inverted, which counts as empty, and tidy()
        // drops it.
        return PixelRect{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, screen.x1), std::min(r.y1, screen.y1)};
    };
    const size_t aMiddle = a.size() - head - tail, bMiddle = b.size() - head - tail;
    if (aMiddle == bMiddle) {
        // The same number of commands: each pair that differs damages where each one draws.
        for (size_t i = head; i < head + aMiddle; ++i)
            if (!sameCommand(a[i], b[i])) {
                rects.push_back(clipped(boundsOf(prev, i)));
                rects.push_back(clipped(boundsOf(next, i)));
            }
    } else {
        // With [A, B, C] against [A, C], head and tail are both 1, so only B's old bounds are
        // damaged.
        PixelRect all;
        for (size_t i = head; i < head + aMiddle; ++i) all = all.united(boundsOf(prev, i));
        for (size_t i = head; i < head + bMiddle; ++i) all = all.united(boundsOf(next, i));
        rects.push_back(clipped(all));
    }
    rects = tidy(std::move(rects));
    // The rectangles no longer overlap, so the sum counts no pixel twice.
    long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    if (double(area) > kMostlyWhole * double(screen.area())) return {screen};
    return rects;
}

}  // namespace engine

#pragma once
// What a frame draws, independent of any backend: a list of commands in drawing order (later on
// top), in screen pixels (origin top-left, y down). The UI walker (engine/ui) fills it from the
// hierarchy; the SDL backend (and the software screenshot path) draws it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"

namespace engine {

class Camera;

struct Vertex {
    Vec2 position;  // screen pixels
    Vec2 uv;        // 0..1 over the sprite
    Color color;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A field added here is compared in sameCommand (damage.cpp) too, or a change to it alone would
// not be drawn in a window.
struct DrawCommand {
    enum class Kind { Sprite, Text, Triangles, Rect };
    Kind kind = Kind::Sprite;

    // Sprite: the sprite stretched over `quad` (top-left, top-right, bottom-right, bottom-left,
    // already rotated and scaled). Rect: a solid quad.
    std::shared_ptr<const Sprite> sprite;
    std::array<Vec2, 4> quad{};
    Vec2 uvMin{0, 0}, uvMax{1, 1};  // Sprite: the part of the picture shown (the page curl's strips)
    Color color;                    // image colour x render opacity x fade-group opacity

    // Partial fill of a sprite (fillAmount < 1).
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin =
        0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    // Text: drawn inside `quad`'s bounding box.
    std::string text;
    float fontSize = 48;       // pixels
    int alignX = 1;            // 0 left, 1 centre, 2 right
    int alignY = 1;            // 0 top, 1 middle, 2 bottom
    bool shrinkToFit = false;  // drawn smaller where the text at fontSize would spill out of the box

    // Triangles: textured with `sprite` (or untextured when null); indices into vertices.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

struct DrawList {
    Vec2 screenSize{1920, 1080};
    Color clearColor{0.05f, 0.05f, 0.08f, 1};
    std::vector<DrawCommand> commands;

    // Puts quad corners that float error left a hair off a whole pixel (x = 6.1e-5, a width of
    // 159.99994) on that pixel: the software renderer would scale such a picture and truncate it
    // a pixel short. Corners meant between pixels (a moving sprite) stay where they are.
    void snapToPixels();
};

// Passed down the hierarchy while the list is built.
struct DrawContext {
    const Camera* camera = nullptr;
    Vec2 screenSize{1920, 1080};
    float alpha = 1;  // product of the fade-group opacities above
    Vec2 toScreen(Vec3 world) const;
};

// A component that draws itself (images, texts, particles, the book view).
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(DrawList& out, const DrawContext& ctx) const = 0;
};

}  // namespace engine

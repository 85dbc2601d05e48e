#pragma once
// What SDL's window and input events mean to the engine. Mouse and touch become the engine's one
// pointer: whichever goes down first owns it until it lifts, and a second finger is ignored. The
// mouse events SDL makes up from touches are dropped (the touch itself is used). A pointer that
// leaves the window is held at its edge, so a finger lifted outside drops where it left. Losing
// the focus or going to the background cancels a press (it ends, but clicks nothing). Escape and
// the Android back key are the device back key.
#include <cstdint>
#include <optional>

#include "engine/core/math.h"

union SDL_Event;

namespace engine::sdl {

struct InputAction {
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,
        Back,
        Quit,
        Resized,
        Exposed,  // the window shows again what was covered: show the frame again
        DeviceReset,
        Background,  // the app is going away: stop the game where it is
        Foreground,  // it is back and interactive
        LowMemory,   // drop what can be made again
    };
    Kind kind;
    Vec2 position{};  // pixels, for pointer actions
};

class EventTranslator {
public:
    // Window size in points and the drawable size in pixels (more pixels on high-DPI screens).
    void setGeometry(Vec2 windowPoints, Vec2 outputPixels);
    std::optional<InputAction> translate(const SDL_Event& e);
    bool pressed() const { return owner_ != Owner::None; }
    // A point in drawable pixels in window points.
    Vec2 windowPointOf(Vec2 pixel) const { return {pixel.x / pointScale_.x, pixel.y / pointScale_.y}; }

private:
    enum class Owner { None, Mouse, Finger };
    Owner owner_ = Owner::None;
    int64_t touch_ = 0, finger_ = 0;
    Vec2 last_{};
    Vec2 pointScale_{1, 1};
    Vec2 pixels_{1920, 1080};
};

}  // namespace engine::sdl

#pragma once
// The picture a window shows, kept from frame to frame. Each frame's draw list is compared with
// the last one (engine/render/damage.h): when nothing changed nothing is drawn and there is
// nothing to present; otherwise only the changed rectangles are drawn again into the kept
// picture, which is then copied to the window. A still screen costs a walk and a comparison.
#include <functional>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"

struct SDL_Texture;

namespace engine::sdl {

class RetainedFrame {
public:
    explicit RetainedFrame(SdlRenderer& renderer) : renderer_(renderer) {}
    ~RetainedFrame();
    RetainedFrame(const RetainedFrame&) = delete;
    RetainedFrame& operator=(const RetainedFrame&) = delete;

    // Brings the kept picture up to `list` and, when it changed, copies it to the renderer's
    // output (then true: present it). False when the list draws what the last one drew.
    bool update(const DrawList& list);
    // The rectangles the last update that changed something drew again.
    const std::vector<PixelRect>& lastDrawn() const { return drawn_; }
    // Copies the kept picture to the output again (the window was covered and is shown again);
    // false when there is none yet.
    bool showAgain();
    // Forgets the kept picture: the next update draws everything (textures were lost).
    void reset();
    // Runs `read` with the kept picture as the renderer's target (a screenshot reads it back).
    bool readKept(const std::function<bool()>& read);

private:
    void copyToOutput();

    SdlRenderer& renderer_;
    SDL_Texture* kept_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;  // kept_ holds previous_
    DrawList previous_;
    std::vector<PixelRect> previousBounds_;
    std::vector<PixelRect> drawn_;
};

}  // namespace engine::sdl

#pragma once
// The SDL front end of a running game: starts SDL, opens the window (hardware renderer when there
// is one, software otherwise) or, headless, draws into an off-screen picture with no video driver
// at all; turns window and input events into the engine's pointer, back key, screen size and quit;
// draws frames, takes screenshots and plays sound.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backend/sdl/events.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

class Offscreen;
class RetainedFrame;

// SDL could not start: the message is one line for the user ("no display ...").
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// There is no display to open a window on (the headless mode needs none).
class NoDisplayError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// The folder that holds the running executable, with a trailing slash; empty when unknown.
std::string executableFolder();

class SdlPlatform {
public:
    struct Options {
        bool headless = false;
        int width = 0, height = 0;  // window (headless: screen) size; 0 = 1280 x 720 (headless 1920 x 1080)
        std::string title = "Cookling";
        std::string fontFile;  // the labels' font
        bool audio = true;
        // Safe-area insets in pixels to simulate a notched screen; SDL 2 reports none itself.
        World::Insets safeArea;
    };

    // Throws PlatformError (NoDisplayError when a window is asked for and there is no display).
    explicit SdlPlatform(Options options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool headless() const { return options_.headless; }
    // The screen in pixels (the window's drawable size).
    Vec2 screenSize() const { return screen_; }

    // Delivers pending events: pointer and back key to the world's input system, a new size to
    // its screen size, a close to its quit flag. Going to the background cancels a press and
    // stops the world and the sound (World::setAway) until the app is in the foreground again;
    // low memory drops the sprite rasters and the clips' samples, which are made again when used.
    void pumpEvents(World& world);
    // While the world is away: waits a little for the next event instead of spinning.
    void waitWhileAway(const World& world);
    // Draws a frame (headless: onto the off-screen picture, made on first use). In a window only
    // what changed since the last frame is drawn again (see retained_frame.h), and nothing at all
    // when nothing did.
    void draw(const DrawList& list);
    // Shows the drawn frame when it changed, and waits out what is left of the display's frame
    // (on the desktop: whatever the renderer says about vsync, presents are measured and capped
    // at the display's rate). Headless: nothing.
    void present();
    // How many frames were presented.
    long presents() const { return presents_; }
    // The last drawn frame as a PNG file.
    bool saveScreenshot(const std::string& path, std::string& error);

    // A point in screen pixels in the window's own units (CSS pixels in a browser).
    Vec2 windowPointOf(Vec2 pixel) const { return events_.windowPointOf(pixel); }

    SdlRenderer& renderer();
    SdlAudio* audio() { return audio_.get(); }

private:
    // SDL itself, from SDL_Init to SDL_Quit: the first member made, the last one gone.
    struct Session {
        explicit Session(bool headless);
        ~Session();
    };
    struct Deleter {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
    };
    void startVideo();
    void updateGeometry();
    // In a browser the canvas fills the page: the window follows the page's size.
    void followPage();
    void setAway(World& world, bool away);
    void pace();

    Options options_;
    Session session_;
    std::unique_ptr<SDL_Window, Deleter> window_;
    std::unique_ptr<SDL_Renderer, Deleter> sdlRenderer_;
    std::unique_ptr<Offscreen> offscreen_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<RetainedFrame> retained_;  // in a window
    std::unique_ptr<SdlAudio> audio_;
    EventTranslator events_;
    Vec2 screen_{1920, 1080};
    double pageRatio_ = 0;  // the page's device pixel ratio, in a browser
    bool changed_ = false;  // the window's picture changed since the last present
    long presents_ = 0;
    uint64_t nextFrame_ = 0;  // performance-counter ticks: when the next frame may begin
};

}  // namespace engine::sdl

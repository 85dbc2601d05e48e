#include "engine/backend/sdl/sdl_platform.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/retained_frame.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/input/input_system.h"

namespace engine::sdl {

// Starts events only; startVideo adds video when a window is wanted, so a headless run needs no
// display.
SdlPlatform::Session::Session(bool headless) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse, not a made-up finger
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Headless runs are silent, unless SDL_AUDIODRIVER asks for a driver (such as "disk").
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw PlatformError(std::string("cannot start SDL: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
}

SdlPlatform::Session::~Session() {
    // SDL_image goes first, while the SDL it is built on is still up.
    IMG_Quit();
    SDL_Quit();
}

namespace {

// Whether an OpenGL renderer runs on a software rasteriser.
bool drawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name &&
           (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer"));
}

}  // namespace

void SdlPlatform::Deleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlPlatform::Deleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

SdlPlatform::SdlPlatform(Options options) : options_(std::move(options)), session_(options_.headless) {
    if (options_.headless) {
        screen_ = {float(options_.width > 0 ? options_.width : 1920),
                   float(options_.height > 0 ? options_.height : 1080)};
        events_.setGeometry(screen_, screen_);
    } else {
        startVideo();
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), options_.fontFile);
        retained_ = std::make_unique<RetainedFrame>(*renderer_);
    }
    // Headless sound goes nowhere: a short buffer lets the device open and close without a wait.
    if (options_.audio) audio_ = std::make_unique<SdlAudio>(options_.headless ? 256 : 1024);
}

// Defined here, where Offscreen is a complete type. Members go in reverse order of declaration:
// the SdlRenderer before the SDL_Renderer it draws with, that before its window, and the session
// last.
SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::startVideo() {
    bool ok = false;
    std::string why;
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!ok) why = SDL_GetError();
    } else {
        // Left to itself SDL falls back to drivers that show nothing ("evdev" is the dummy one
        // with keyboard input); only a real display counts.
        std::string tried;
        for (int i = 0; i < SDL_GetNumVideoDrivers() && !ok; ++i) {
            const char* name = SDL_GetVideoDriver(i);
            if (!std::strcmp(name, "offscreen") || !std::strcmp(name, "dummy") || !std::strcmp(name, "evdev")) continue;
            // libwayland cannot connect without these and says so on stderr itself.
            if (!std::strcmp(name, "wayland") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("WAYLAND_SOCKET") &&
                !SDL_getenv("XDG_RUNTIME_DIR"))
                continue;
            SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
            ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            tried += (tried.empty() ? "tried " : ", ") + std::string(name);
        }
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        why = tried.empty() ? "no video driver" : tried;
    }
    if (!ok) throw NoDisplayError("no display to open a window on (" + why + ")");

    int w = options_.width > 0 ? options_.width : 1280, h = options_.height > 0 ? options_.height : 720;
#ifdef __EMSCRIPTEN__
    // The canvas is sized from the page (followPage), not by SDL's own resizing.
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window_.reset(
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window_) throw PlatformError(std::string("cannot open a window: ") + SDL_GetError());
    sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (sdlRenderer_ && drawsOnTheCpu(sdlRenderer_.get()) && !SDL_getenv("SDL_RENDER_DRIVER")) {
        // OpenGL on a software rasteriser (llvmpipe under a virtual display, a machine without a
        // GPU driver) composites the whole window on the CPU at every present; SDL's own software
        // renderer draws the same pictures and hands the window its pixels as they are.
        sdlRenderer_.reset();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!sdlRenderer_) sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdlRenderer_) throw PlatformError(std::string("cannot draw in the window: ") + SDL_GetError());
    followPage();
    updateGeometry();
}

void SdlPlatform::followPage() {
#ifdef __EMSCRIPTEN__
    // The page's size in CSS pixels; SDL gives the canvas that many times the device pixel ratio
    // of real pixels, so a tablet's retina screen is drawn sharp. A rotation is a new size.
    const int w = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerWidth)); });
    const int h = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerHeight)); });
    const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (ww == w && wh == h && ratio == pageRatio_) return;
    pageRatio_ = ratio;
    SDL_SetWindowSize(window_.get(), w, h);
    updateGeometry();
#endif
}

void SdlPlatform::updateGeometry() {
    if (!window_) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &pw, &ph);
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    // On a high-density display a 1280 x 720 window may have 2560 x 1440 pixels, hence the two
    // sizes. An empty output size keeps the previous screen_.
    if (pw > 0 && ph > 0) screen_ = {float(pw), float(ph)};
    events_.setGeometry({float(ww), float(wh)}, screen_);
}

void SdlPlatform::pumpEvents(World& world) {
    using K = InputAction::Kind;
    auto& input = world.system<InputSystem>();
    if (window_) followPage();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        auto action = events_.translate(e);
        if (!action) continue;
        switch (action->kind) {
        case K::Down:
            input.pointerDown(action->position);
            break;
        case K::Move:
            input.pointerMove(action->position);
            break;
        case K::Up:
            input.pointerUp(action->position);
            break;
        case K::Cancel:
            input.pointerCancel();
            break;
        case K::Background:
            input.pointerCancel();
            setAway(world, true);
            break;
        case K::Foreground:
            setAway(world, false);
            break;
        case K::LowMemory:
            if (renderer_) renderer_->dropRasters();
            world.assets().dropClipSamples();  // made again from their recipes when played
            break;
        case K::Back:
            input.backKey();
            break;
        case K::Quit:
            world.quit();
            break;
        case K::Resized:
            updateGeometry();
            break;
        case K::Exposed:
            if (retained_ && retained_->showAgain()) changed_ = true;
            break;
        case K::DeviceReset:
            if (renderer_) renderer_->resetTextures();
            if (retained_) retained_->reset();
            break;
        }
    }
    world.setScreenSize(screen_);
    world.setSafeArea(options_.safeArea);
}

void SdlPlatform::setAway(World& world, bool away) {
    // Repeated background or foreground events change nothing.
    if (world.away() == away) return;
    world.setAway(away);
    if (audio_) audio_->setAway(away);
}

void SdlPlatform::waitWhileAway(const World& world) {
    // Nothing to draw and nothing to run: sleep until the system says something. (A browser
    // calls no frames while its page is hidden, and must never be kept waiting.)
#ifndef __EMSCRIPTEN__
    if (world.away()) SDL_WaitEventTimeout(nullptr, 100);
#else
    (void)world;
#endif
}

SdlRenderer& SdlPlatform::renderer() {
    if (!renderer_) {
        // Headless: the picture is made when the first frame is drawn.
        offscreen_ = std::make_unique<Offscreen>(int(screen_.x), int(screen_.y));
        renderer_ = std::make_unique<SdlRenderer>(offscreen_->renderer(), options_.fontFile);
    }
    return *renderer_;
}

void SdlPlatform::draw(const DrawList& list) {
    if (retained_) changed_ |= retained_->update(list);
    else renderer().draw(list);
}

void SdlPlatform::present() {
    if (!window_) return;
    if (changed_) {
        SDL_RenderPresent(sdlRenderer_.get());
        ++presents_;
        changed_ = false;
    }
#ifndef __EMSCRIPTEN__  // the browser calls each frame at its display's refresh
    pace();
#endif
}

void SdlPlatform::pace() {
    // The renderer's vsync flag is not trusted: SDL's software renderer sets it where nothing
    // waits for the display. Frames begin at most at the display's rate; with a real vsync the
    // present has already waited and there is nothing left to wait.
    SDL_DisplayMode mode;
    int hz = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &mode) == 0
                 ? mode.refresh_rate
                 : 0;
    const uint64_t second = SDL_GetPerformanceFrequency();
    const uint64_t period = second / uint64_t(hz > 0 ? hz : 60);
    uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ > now) {
        SDL_Delay(Uint32(((nextFrame_ - now) * 1000 + second - 1) / second));  // whole milliseconds, rounded up
        nextFrame_ += period;
    } else {
        nextFrame_ = now + period;  // late (or the first frame): the next one a frame from now
    }
}

bool SdlPlatform::saveScreenshot(const std::string& path, std::string& error) {
    if (!renderer_) {
        error = "no frame has been drawn";
        return false;
    }
    auto save = [&] { return engine::sdl::saveScreenshot(renderer_->sdl(), path, error); };
    return retained_ ? retained_->readKept(save) : save();
}

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    // A null path becomes an empty string, and the text is copied before SDL's buffer is freed.
    std::string out = base ? base : "";
    SDL_free(base);
    return out;
}

}  // namespace engine::sdl

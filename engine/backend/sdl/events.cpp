/*
 * Translates SDL events one at a time into at most one engine action each. owner_ says which
 * device holds the press: a down claims it, and moves and ups count only when they come from that
 * owner. Mouse and finger positions both end up in drawable pixels, so setGeometry has to be given
 * the current sizes before pointer events are translated.
 */
#include "engine/backend/sdl/events.h"

#include <algorithm>

#include <SDL.h>

namespace engine::sdl {

void EventTranslator::setGeometry(Vec2 windowPoints, Vec2 outputPixels) {
    pixels_ = outputPixels;
    // A window 960 points wide with 1920 pixels gives a scale of 2; a window size of zero gives 1
    // instead of a division by zero.
    pointScale_ = {windowPoints.x > 0 ? outputPixels.x / windowPoints.x : 1,
                   windowPoints.y > 0 ? outputPixels.y / windowPoints.y : 1};
}

std::optional<InputAction> EventTranslator::translate(const SDL_Event& e) {
    using K = InputAction::Kind;
    // Each pointer action leaves its place in last_, because the events that cancel a press carry
    // no position of their own.
    auto pointer = [&](K kind, Vec2 p) {
        last_ = p;
        return InputAction{kind, p};
    };
    // The far edge is included: with 1920 pixels x can be 1920, one past the last column.
    auto inside = [&](Vec2 p) { return Vec2{std::clamp(p.x, 0.0f, pixels_.x), std::clamp(p.y, 0.0f, pixels_.y)}; };
    auto mouseAt = [&](int x, int y) { return inside({float(x) * pointScale_.x, float(y) * pointScale_.y}); };
    // SDL reports touches as a share of the window, so the point scale plays no part: 0.25 of 1920
    // pixels is 480.
    auto fingerAt = [&](float x, float y) { return inside({x * pixels_.x, y * pixels_.y}); };
    auto ours = [&](const SDL_TouchFingerEvent& f) {
        return owner_ == Owner::Finger && f.touchId == touch_ && f.fingerId == finger_;
    };
    // Once the owner is cleared, a finger or button still held has its later moves and its lift
    // ignored until something goes down anew.
    auto cancel = [&](K kind) {
        owner_ = Owner::None;
        return InputAction{kind, last_};
    };

    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return InputAction{K::Quit};
    // Both background events come; the first one stops the game, the second finds it stopped.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // No separate Cancel is returned for a press that was held, so the receiver has to end it
        // on Background.
        return cancel(K::Background);
    case SDL_APP_DIDENTERFOREGROUND:
        return InputAction{K::Foreground};
    case SDL_APP_LOWMEMORY:
        return InputAction{K::LowMemory};
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        return InputAction{K::DeviceReset};
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return InputAction{K::Resized};
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) return InputAction{K::Exposed};
        // A press must not outlive the window's focus, or the next touch would start mid-drag.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed()) return cancel(K::Cancel);
        return std::nullopt;
    case SDL_KEYDOWN:
        // Repeats of a held key are dropped, so one press gives one Back.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            return InputAction{K::Back};
        return std::nullopt;

    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pressed()) return std::nullopt;
        owner_ = Owner::Mouse;
        return pointer(K::Down, mouseAt(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse) return std::nullopt;
        return pointer(K::Move, mouseAt(e.motion.x, e.motion.y));
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::Mouse)
            return std::nullopt;
        // Cleared before the Up is returned, so pressed() is already false when the caller handles
        // it.
        owner_ = Owner::None;
        return pointer(K::Up, mouseAt(e.button.x, e.button.y));

    case SDL_FINGERDOWN:
        if (pressed()) return std::nullopt;
        owner_ = Owner::Finger;
        touch_ = e.tfinger.touchId;
        finger_ = e.tfinger.fingerId;
        return pointer(K::Down, fingerAt(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
        if (!ours(e.tfinger)) return std::nullopt;
        return pointer(K::Move, fingerAt(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
        if (!ours(e.tfinger)) return std::nullopt;
        owner_ = Owner::None;
        return pointer(K::Up, fingerAt(e.tfinger.x, e.tfinger.y));
    default:
        return std::nullopt;
    }
}

}  // namespace engine::sdl

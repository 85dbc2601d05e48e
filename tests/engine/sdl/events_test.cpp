// SDL events to engine input: one pointer from mouse or first finger, the back key, window events.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/backend/sdl/events.h"

using engine::Vec2;
using engine::sdl::EventTranslator;
using engine::sdl::InputAction;
using K = engine::sdl::InputAction::Kind;

namespace {

// SDL_Event is a union, so the position must go into the member that matches the type. The button
// is dropped for a motion event. The value of which tells a real mouse from SDL_TOUCH_MOUSEID, the
// one SDL makes up from touches.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

struct Step {
    SDL_Event event;
    // Empty means that the event must produce no action at all.
    std::optional<InputAction> expected;
};

// Actions without a place, such as Back, expect a default Vec2, since play() compares the position
// of every action it gets.
std::optional<InputAction> act(K kind, Vec2 p = {}) { return InputAction{kind, p}; }

// One translator takes all the steps, so a press in one step decides what later steps mean, and
// each call starts with nothing held. The first step that gives an action where none is due, or
// the reverse, ends the sequence.
void play(const char* name, const std::vector<Step>& steps) {
    EventTranslator t;
    // Mouse points are scaled by 1920 / 960 = 2, so (10, 20) becomes (20, 40). Finger fractions
    // are multiplied by the pixel size directly, so 0.5, 0.5 is (960, 540).
    t.setGeometry({960, 540}, {1920, 1080});  // a high-DPI window: two pixels a point
    for (size_t i = 0; i < steps.size(); ++i) {
        auto got = t.translate(steps[i].event);
        const auto& want = steps[i].expected;
        ASSERT_EQ(got.has_value(), want.has_value()) << name << ", event " << i;
        if (!want) continue;
        EXPECT_EQ(got->kind, want->kind) << name << ", event " << i;
        EXPECT_FLOAT_EQ(got->position.x, want->position.x) << name << ", event " << i;
        EXPECT_FLOAT_EQ(got->position.y, want->position.y) << name << ", event " << i;
    }
}

}  // namespace

TEST(Events, MouseIsThePointerInPixels) {
    play("press, move, release", {{mouse(SDL_MOUSEBUTTONDOWN, 10, 20), act(K::Down, {20, 40})},
                                  {mouse(SDL_MOUSEMOTION, 30, 40), act(K::Move, {60, 80})},
                                  {mouse(SDL_MOUSEBUTTONUP, 30, 40), act(K::Up, {60, 80})},
                                  {mouse(SDL_MOUSEMOTION, 50, 50), std::nullopt}});  // hovering is not a drag
    // Only the left button presses the pointer; the right one gives neither a down nor an up.
    play("other buttons", {{mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), std::nullopt},
                           {mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT), std::nullopt}});
    // SDL can report a touch twice, as a finger and as a mouse. Taking both would press the
    // pointer twice for one touch.
    play("mouse made up from touch",
         {{mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), std::nullopt},
          {mouse(SDL_MOUSEMOTION, 11, 20, 0, SDL_TOUCH_MOUSEID), std::nullopt}});
}

// Whoever presses first holds the pointer until release or cancel. Finger 2 is ignored even when
// it lifts, and gets the pointer only with a new press after finger 1 is up: 0.1 of 1920 x 1080 is
// (192, 108).
TEST(Events, FirstFingerOwnsThePointerAndASecondIsIgnored) {
    play("two fingers", {{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), act(K::Down, {960, 540})},
                         {finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), std::nullopt},
                         {finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), std::nullopt},
                         {finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f), act(K::Move, {480, 540})},
                         {finger(SDL_FINGERUP, 2, 0.2f, 0.2f), std::nullopt},
                         {mouse(SDL_MOUSEBUTTONDOWN, 1, 1), std::nullopt},  // the finger still holds it
                         {finger(SDL_FINGERUP, 1, 0.25f, 0.5f), act(K::Up, {480, 540})},
                         {finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), act(K::Down, {192, 108})}});
    // A finger is known by its device and its number together, so finger 1 of device 9 cannot
    // release finger 1 of device 0.
    play("the same finger number on another screen", {{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), act(K::Down, {960, 540})},
                                                      {finger(SDL_FINGERUP, 1, 0.1f, 0.1f, 9), std::nullopt},
                                                      {finger(SDL_FINGERUP, 1, 0.5f, 0.5f), act(K::Up, {960, 540})}});
    // The rule holds the other way round too: the mouse keeps the pointer until its button is
    // released.
    play("a finger while the mouse is down", {{mouse(SDL_MOUSEBUTTONDOWN, 10, 10), act(K::Down, {20, 20})},
                                              {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), std::nullopt},
                                              {mouse(SDL_MOUSEBUTTONUP, 10, 10), act(K::Up, {20, 20})}});
    // The cancel carries the last known position, as the window event has none. It also ends the
    // hold, so the late finger up and a second loss of focus give nothing.
    play("focus lost mid-press cancels it", {{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), act(K::Down, {960, 540})},
                                             {window(SDL_WINDOWEVENT_FOCUS_LOST), act(K::Cancel, {960, 540})},
                                             {finger(SDL_FINGERUP, 1, 0.5f, 0.5f), std::nullopt},
                                             {window(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt}});
}

// None of these needs a pressed pointer. Both Escape and the Android back key mean Back, and an
// automatic repeat is dropped so that holding the key does not go back several times.
TEST(Events, KeysAndWindowEvents) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    play("keys and window", {{key(SDLK_ESCAPE), act(K::Back)},
                             {key(SDLK_AC_BACK), act(K::Back)},
                             {key(SDLK_ESCAPE, true), std::nullopt},  // held down: one back key
                             {key(SDLK_SPACE), std::nullopt},
                             {window(SDL_WINDOWEVENT_SIZE_CHANGED), act(K::Resized)},
                             {reset, act(K::DeviceReset)},
                             {quit, act(K::Quit)}});
}

#pragma once
// The game playing itself, the way a child following the hints would: while the hand hint runs it
// drags the item the hint starts from to the hint's end point; otherwise it presses the scene's
// way-on control (WayOn), and on the dish menu the button of the chosen dish. It drives the
// pointer through engine::InputSystem exactly as a finger would (press, several moves, release)
// and acts only once the scene has been calm for a moment, so animations run. Deterministic: no
// randomness, only game time. An ad on the screen is closed with its close button once that
// shows, as a child would; the ad itself is never pressed.
//
// The run ends well when the game comes back to "Menu" or "Home" from a step scene (the dish is
// done), or, with `until`, when that scene is entered (being in it at the start does not count:
// it must be entered again; a dish done without entering it ends the run as missed, and so does
// a run its caller stops first). It is a dead end when nothing has changed for `deadEndAfter`
// seconds of game time.
//
//     autoplay::Autoplay play(world, autoplay::Options{});
//     while (play.beforeFrame() == autoplay::Autoplay::State::Running) world.step();
//
// The hint comes from the toolkit's HintRecord (written by ExtensionMethods::arrowhandAnim).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class World;
}

namespace autoplay {

struct Options {
    int dish = 0;              // the dish chosen on the menu
    std::string until;         // empty: play the dish through
    double actionDelay = 0.5;  // seconds of calm before each action
    double deadEndAfter = 30;  // seconds without any change that make a dead end
    int dragMoves = 10;        // pointer moves (frames) of a drag
};

class Autoplay {
public:
    // Missed: with `until`, the dish or the run ended without entering that scene. NoDish: the dish list
    // (dish_list.h) has no dish of that number.
    enum class State { Running, Finished, DeadEnd, Missed, NoDish };

    Autoplay(engine::World& world, Options options);

    // Call before every frame: queues the pointer for the coming frame, or ends the run.
    State beforeFrame();
    // The caller ends the run (a frame or time limit): with `until` not entered yet, it is Missed.
    State stop();
    State state() const { return state_; }
    int exitCode() const {
        return state_ == State::NoDish ? 2 : state_ == State::DeadEnd || state_ == State::Missed ? 1 : 0;
    }
    // How the run ended: "autoplay: ..." naming the scene and the game time.
    const std::string& message() const { return message_; }

private:
    struct Situation {
        long hints = -1;
        bool hintRunning = false;
        bool ad = false;                      // a full-screen ad is on show
        std::vector<engine::ObjectRef> ways;  // available ways on (waysOn), in pressing order
        bool operator==(const Situation& o) const;
    };

    void enterScene(const std::string& name, double now);
    Situation observe() const;
    bool startDrag();
    void startClick(engine::Object& control);
    void finish(State s, std::string message);
    std::string entering() const;  // "entering UNTIL", or "re-entering UNTIL" when the run began there

    engine::World& world_;
    Options options_;
    State state_ = State::Running;
    std::string message_;

    bool started_ = false;
    std::string startScene_;
    std::string scene_;  // the active scene as last seen
    Situation situation_;
    double changedAt_ = 0;                       // when the situation last changed
    double actedAt_ = -1e9;                      // when the last pointer action ended
    std::deque<std::function<void()>> pointer_;  // one pointer step a frame
};

}  // namespace autoplay

#pragma once
// Monkey play: a small child's fingers on the game at random (taps, drags, the back key, pauses),
// then the autoplay must still cook the dish. Open overlays (the settings bar, the quit dialog)
// are states a child can leave, so the dish must be reachable from wherever the monkey stops.
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "game/autoplay/autoplay.h"
#include "tests/game/game_world.h"

namespace gametest {

// `actions` random actions on the running game.
inline void monkey(engine::World& world, std::mt19937& rng, int actions) {
    auto& input = world.system<engine::InputSystem>();
    const engine::Vec2 screen = world.screenSize();
    auto point = [&] {
        return engine::Vec2{std::uniform_real_distribution<float>(0, screen.x)(rng),
                            std::uniform_real_distribution<float>(0, screen.y)(rng)};
    };
    for (int i = 0; i < actions; ++i) {
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0:
            input.backKey();
            world.step();
            break;
        case 1:
        case 2: {  // a pause of up to three seconds
            const int frames = std::uniform_int_distribution<int>(1, 180)(rng);
            for (int f = 0; f < frames; ++f) world.step();
            break;
        }
        case 3:
        case 4:
        case 5: {  // a tap
            const engine::Vec2 p = point();
            input.pointerDown(p);
            world.step();
            input.pointerUp(p);
            world.step();
            break;
        }
        default: {  // a drag
            const engine::Vec2 a = point(), b = point();
            input.pointerDown(a);
            world.step();
            for (int m = 1; m <= 8; ++m) {
                input.pointerMove(a + (b - a) * (float(m) / 8));
                world.step();
            }
            input.pointerUp(b);
            world.step();
            break;
        }
        }
    }
}

// Plays the chosen dish to its end from wherever the game is; returns how the run ended.
inline autoplay::Autoplay::State finishDish(engine::World& world, int dish, std::string& message) {
    autoplay::Options o;
    o.dish = dish;
    autoplay::Autoplay play(world, o);
    for (int frame = 0; frame < 60 * 600 && play.beforeFrame() == autoplay::Autoplay::State::Running; ++frame)
        world.step();
    message = play.message();
    return play.state();
}

// Runs `body` in a game process of its own (the game keeps some state in statics, as one process
// plays one game, and the framework keeps the loading screen it first met): what `body` returned,
// or how the process ended when it did not end well.
template <class Body>
std::string inProcessOfItsOwn(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string result = body();
        _exit(write(fds[1], result.data(), result.size()) == ssize_t(result.size()) ? 0 : 3);
    }
    close(fds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the game process ended with status " + std::to_string(status);
    return result;
}

// Monkey play on `scene` in a game process of its own: "" when the dish could then be cooked or
// the monkey quit the game, else how the autoplay got stuck.
inline std::string monkeyThenCook(const std::string& scene, unsigned seed, int actions) {
    return inProcessOfItsOwn([&] {
        std::mt19937 rng(seed);
        gametest::GameWorld w;
        if (!w.scenes().loadSceneNow(scene)) return std::string("the scene did not load");
        monkey(w.world(), rng, actions);
        std::string message;
        if (!w.world().quitRequested() && finishDish(w.world(), engine::PlayerPrefs::GetInt("CurrMenu"), message) !=
                                              autoplay::Autoplay::State::Finished)
            return message;
        return std::string();
    });
}

}  // namespace gametest

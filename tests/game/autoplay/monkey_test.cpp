// Monkey play over every scene of the game: random taps, drags, back-key presses and pauses never
// leave the child stuck; the autoplay then cooks the dish from wherever the monkey stopped.
#include <gtest/gtest.h>

#include "tests/game/game_world.h"
#include "tests/game/monkey.h"

namespace {

TEST(MonkeyPlay, FromEveryScene) {
    std::vector<std::string> build;
    {
        gametest::GameWorld w;
        build = w.scenes().buildList();
    }
    for (size_t i = 0; i < build.size(); ++i)
        EXPECT_EQ(gametest::monkeyThenCook(build[i], unsigned(100 + i), 30), "") << build[i];
}

}  // namespace

// Long runs, behind the "long" label: every dish cooked fifty times in one process with the heap
// flat after the first round, and monkey play from every scene under many seeds.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>

#include "tests/game/game_world.h"
#include "tests/game/monkey.h"

namespace {

constexpr int kDishes = 5;

TEST(Soak, EveryDishFiftyTimesInOneProcessKeepsTheHeapFlat) {
    gametest::GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
    size_t baseline = 0, peakGrowth = 0;
    for (int round = 0; round < 50; ++round) {
        for (int dish = 0; dish < kDishes; ++dish) {
            std::string message;
            ASSERT_EQ(gametest::finishDish(w.world(), dish, message), autoplay::Autoplay::State::Finished)
                << "round " << round << ", dish " << dish << ": " << message;
            // The lines kept for tests and scripts are the harness's, not the game's.
            w.log().clear();
            engine::log::clearHistory();
        }
        const size_t used = mallinfo2().uordblks;
        if (round == 0) baseline = used;
        else peakGrowth = std::max(peakGrowth, used > baseline ? used - baseline : 0);
    }
    std::printf("soak: 250 dishes, heap after the first round %.1f MB, largest growth since %.3f MB\n",
                double(baseline) / (1 << 20), double(peakGrowth) / (1 << 20));
    EXPECT_LE(peakGrowth, size_t(1) << 20);
}

TEST(MonkeyPlayLong, FromEverySceneUnderTwentySeeds) {
    std::vector<std::string> build;
    {
        gametest::GameWorld w;
        build = w.scenes().buildList();
    }
    for (unsigned seed = 0; seed < 20; ++seed)
        for (size_t i = 0; i < build.size(); ++i)
            EXPECT_EQ(gametest::monkeyThenCook(build[i], seed * 1000 + unsigned(i), 60), "")
                << build[i] << ", seed " << seed;
    std::printf("monkey: %zu plays of 60 actions, each then cooked to the end\n", 20 * build.size());
}

}  // namespace

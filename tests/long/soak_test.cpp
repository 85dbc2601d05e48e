// Long runs, behind the "long" label: every dish cooked fifty times in one process with the heap
// flat after the first round, and monkey play from every scene under many seeds.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>

// GCC says it builds with the address sanitizer by a macro, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COOKLING_ASAN_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define COOKLING_ASAN_HEAP 1
#endif
#ifdef COOKLING_ASAN_HEAP
// The sanitizer runtime's count of bytes held (declared here: GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "game/menus/dish_list.h"
#include "tests/game/game_world.h"
#include "tests/game/monkey.h"

namespace {

// Bytes the program holds on the heap. The sanitizers' allocator keeps its own count: malloc's
// statistics read zero under it, which would let any growth pass.
size_t heapInUse() {
#ifdef COOKLING_ASAN_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // small blocks in every arena, and the blocks mapped on their own
#endif
}

TEST(Soak, EveryDishFiftyTimesInOneProcessKeepsTheHeapFlat) {
    gametest::GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
    size_t baseline = 0, peakGrowth = 0;
    const int dishes = dishList(w.world()).count();  // every dish of the game's list
    ASSERT_GT(dishes, 0);
    for (int round = 0; round < 50; ++round) {
        for (int dish = 0; dish < dishes; ++dish) {
            std::string message;
            ASSERT_EQ(gametest::finishDish(w.world(), dish, message), autoplay::Autoplay::State::Finished)
                << "round " << round << ", dish " << dish << ": " << message;
            // The lines kept for tests and scripts are the harness's, not the game's.
            w.log().clear();
            engine::log::clearHistory();
        }
        const size_t used = heapInUse();
        if (round == 0) baseline = used;
        else peakGrowth = std::max(peakGrowth, used > baseline ? used - baseline : 0);
    }
    std::printf("soak: %d dishes, heap after the first round %.1f MB, largest growth since %.3f MB\n", 50 * dishes,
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

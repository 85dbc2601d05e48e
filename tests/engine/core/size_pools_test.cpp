// Pooled memory: pieces of one size side by side, reused once given back, and every component a
// world makes given back when it goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/size_pools.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/testkit/testkit.h"

namespace {

using engine::pools::allocate;
using engine::pools::release;

// A size no component has, so that its pool starts empty in this process.
constexpr std::size_t kOdd = 4000;

TEST(SizePools, PiecesOfOneSizeLieSideBySideAndAGivenBackOneIsReusedFirst) {
    auto* a = static_cast<char*>(allocate(kOdd));
    auto* b = static_cast<char*>(allocate(kOdd));
    auto* c = static_cast<char*>(allocate(kOdd - 5));  // the same rounded size
    EXPECT_EQ(b, a + kOdd);
    EXPECT_EQ(c, b + kOdd);
    for (char* p : {a, b, c}) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    // Each piece is whole: writing one leaves its neighbours as they were.
    std::memset(a, 1, kOdd);
    std::memset(c, 3, kOdd);
    std::memset(b, 2, kOdd);
    EXPECT_EQ(a[kOdd - 1], 1);
    EXPECT_EQ(c[0], 3);

    release(b, kOdd);
    EXPECT_EQ(allocate(kOdd), b);
    for (char* p : {a, b, c}) release(p, kOdd);
}

TEST(SizePools, SizesBeyondThePoolsAndZeroStillWork) {
    for (std::size_t size :
         {std::size_t(0), std::size_t(1), std::size_t(4096), std::size_t(4097), std::size_t(1 << 20)}) {
        void* p = allocate(size);
        ASSERT_NE(p, nullptr) << size;
        std::memset(p, 7, size);
        release(p, size);
        EXPECT_EQ(engine::pools::piecesInUse(size), 0u) << size;
    }
}

// Components of different sizes are freed through the base class: each must go back to the pool
// of its own size, or pieces would leak or be handed out twice.
TEST(SizePools, AWorldGivesBackEveryComponentItMade) {
    const std::size_t sizes[] = {sizeof(engine::Canvas), sizeof(engine::Image), sizeof(engine::Button),
                                 sizeof(engine::Text)};
    auto inUse = [&] {
        std::vector<std::size_t> n;
        for (std::size_t s : sizes) n.push_back(engine::pools::piecesInUse(s));
        return n;
    };
    const auto before = inUse();
    {
        testkit::TestWorld t;
        t.load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "A", "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "B", "components": [{"type": "Text", "text": "hi"}]}]}])");
        EXPECT_NE(inUse(), before);
        t.obj("Canvas/A").addComponent<engine::Button>();
        t.frames(2);
        t.world().destroy(t.comp<engine::Button>("Canvas/A"));
        t.frames(1);
    }
    EXPECT_EQ(inUse(), before);
}

}  // namespace

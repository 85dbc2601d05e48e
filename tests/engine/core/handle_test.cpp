// Entity slots: freed slots are handed out again lowest first, never twice at once, and
// references to the entity that held one read as none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/handle.h"

namespace {

struct Thing : engine::Entity {
    static constexpr const char* kRefName = "thing";
};

TEST(EntitySlots, FreedSlotsAreReusedLowestFirstAndOldReferencesReadAsNone) {
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < 300; ++i) things.push_back(std::make_unique<Thing>());
    // Every free slot of the table now lies above these: they took the lowest ones.
    std::vector<engine::Ref<Thing>> old;
    std::vector<uint32_t> freed;
    for (int i = 298; i >= 0; i -= 3) {  // out of order, as a scene's objects go
        for (int j : {i, i / 2 + 1})
            if (things[j]) {
                old.push_back(things[j].get());
                freed.push_back(things[j]->slot());
                things[j].reset();
            }
    }
    std::set<uint32_t> live;
    for (const auto& t : things)
        if (t) live.insert(t->slot());
    std::vector<uint32_t> taken;
    for (size_t k = 0; k < freed.size(); ++k) {
        things.push_back(std::make_unique<Thing>());
        taken.push_back(things.back()->slot());
        EXPECT_TRUE(live.insert(taken.back()).second) << "slot " << taken.back() << " handed out twice";
    }
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(taken, freed) << "the freed slots, lowest first";
    for (const auto& r : old) EXPECT_FALSE(r.alive()) << "a reference to a freed entity whose slot is taken again";
}

}  // namespace

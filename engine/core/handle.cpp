#include "engine/core/handle.h"

#include <algorithm>
#include <bit>

namespace engine {

std::vector<EntityTable::Slot>& EntityTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 is "none"
    return s;
}

namespace {

// The free slots, one bit each, handed out lowest first: the entities of a scene built after
// another one unloaded then take the slots in order and touch the table front to back, where
// slots reused in the order they were freed lie all over it.
class FreeSlots {
public:
    void add(uint32_t slot) {
        const size_t word = slot / 64;
        if (word >= bits_.size()) bits_.resize(word + 1);
        bits_[word] |= uint64_t(1) << (slot % 64);
        lowest_ = std::min(lowest_, word);
    }
    // The lowest free slot, taken; 0 when none is free.
    uint32_t take() {
        // Every word below lowest_ is empty; it only moves back when a slot is freed below it.
        while (lowest_ < bits_.size() && bits_[lowest_] == 0) ++lowest_;
        if (lowest_ == bits_.size()) return 0;
        uint64_t& w = bits_[lowest_];
        const int bit = std::countr_zero(w);
        w &= w - 1;
        return static_cast<uint32_t>(lowest_ * 64 + bit);
    }

private:
    std::vector<uint64_t> bits_;
    size_t lowest_ = 0;
};

FreeSlots& freeSlots() {
    static FreeSlots f;
    return f;
}

}  // namespace

Entity::Entity() {
    auto& s = EntityTable::slots();
    slot_ = freeSlots().take();
    if (slot_ == 0) {
        slot_ = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[slot_].entity = this;
    generation_ = s[slot_].generation;
}

Entity::~Entity() {
    auto& slot = EntityTable::slots()[slot_];
    slot.entity = nullptr;
    ++slot.generation;  // every reference to this entity now reads as none
    freeSlots().add(slot_);
}

void throwMissing(const char* what) {
    throw MissingObjectError(std::string("missing object: a ") + what + " reference is empty or destroyed");
}

}  // namespace engine

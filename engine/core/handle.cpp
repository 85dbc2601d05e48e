/*
 * Gives each live entity a slot in one process-wide table and recycles slots after destruction.
 * The generation, raised on release, keeps a recycled slot from answering to references made for
 * its previous holder.
 */
#include "engine/core/handle.h"

namespace engine {

std::vector<EntityTable::Slot>& EntityTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 is "none"
    return s;
}

std::vector<uint32_t>& EntityTable::freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}

Entity::Entity() {
    auto& s = EntityTable::slots();
    auto& f = EntityTable::freeSlots();
    if (f.empty()) {
        slot_ = static_cast<uint32_t>(s.size());
        s.push_back({});
    } else {
        // Slot 5 released at generation 1 comes back with generation 2, so a Ref holding 5 and 1
        // still reads as none.
        slot_ = f.back();
        f.pop_back();
    }
    s[slot_].entity = this;
    generation_ = s[slot_].generation;
}

Entity::~Entity() {
    auto& slot = EntityTable::slots()[slot_];
    slot.entity = nullptr;
    ++slot.generation;  // every reference to this entity now reads as none
    EntityTable::freeSlots().push_back(slot_);
}

void throwMissing(const char* what) {
    throw MissingObjectError(std::string("missing object: a ") + what + " reference is empty or destroyed");
}

}  // namespace engine

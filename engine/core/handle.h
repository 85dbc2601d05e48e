#pragma once
// Checked references to scene objects and components. A reference is a slot index plus the slot's
// generation; when the entity behind it is freed the slot's generation moves on, so old references
// read as "none" instead of dangling. Using an empty or stale reference throws MissingObjectError.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace engine {

// Base of everything a Ref can point at (objects and components).
class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

// Process-wide slot table behind every Ref. Main thread only.
class EntityTable {
public:
    static Entity* lookup(uint32_t slot, uint32_t generation) {
        auto& s = slots();
        if (slot == 0 || slot >= s.size()) return nullptr;
        const Slot& e = s[slot];
        return e.generation == generation ? e.entity : nullptr;
    }

private:
    friend class Entity;
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
};

[[noreturn]] void throwMissing(const char* what);

namespace detail {
// Name used in the missing-object message: the component class, or the kind of entity.
template <class T>
const char* refName() {
    if constexpr (requires { T::staticClass(); }) return T::staticClass().name.c_str();
    else return T::kRefName;
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            slot_ = p->slot();
            generation_ = p->generation();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : Ref(o.get()) {}

    // The entity, or nullptr when empty or destroyed.
    T* get() const { return static_cast<T*>(EntityTable::lookup(slot_, generation_)); }
    // The entity; throws MissingObjectError when empty or destroyed.
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
    // Two references are equal when they name the same live entity, or are both "none".
    friend bool operator==(const Ref& a, const Ref& b) {
        T* pa = a.get();
        return pa == b.get();
    }
    bool sameSlot(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

    // Reinterpret as a reference to a subclass; none when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T& deref() const {
        T* p = get();
        if (!p) throwMissing(detail::refName<T>());
        return *p;
    }
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

#pragma once
// JSON values (json_fwd.h) and JsonDocument, a parsed text that lives in an arena of its own.
//
// Every JSON node and string is allocated through JsonAllocator. Outside a document's parse that
// is the ordinary heap. While a JsonDocument parses, this thread's JSON allocations come from the
// document's arena instead: the whole tree then lies in a few large blocks, in the order it was
// read, and dropping the document hands the blocks back to a pool for the next one, without
// visiting its values one by one. Only the parse writes into an arena and a document is read
// through const json&, so nothing outside it can hang on the tree, and nothing of the tree is
// reachable once the document is gone (copies of its values are ordinary heap values).
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/json_fwd.h"

namespace engine {

namespace json_memory {
// The arena of the document being parsed on this thread, or the heap.
void* allocate(std::size_t bytes, std::size_t alignment);
void deallocate(void* p) noexcept;
}  // namespace json_memory

template <class T>
struct JsonAllocator {
    using value_type = T;
    JsonAllocator() = default;
    template <class U>
    JsonAllocator(const JsonAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "arena blocks and the heap align this far");
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(json_memory::allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { json_memory::deallocate(p); }
    friend bool operator==(const JsonAllocator&, const JsonAllocator&) { return true; }
};

class JsonDocument {
public:
    // Parses `text`; throws json::parse_error as json::parse does.
    explicit JsonDocument(std::string_view text);
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    ~JsonDocument();

    const json& operator*() const { return *root_; }
    const json* operator->() const { return root_; }

    class Arena;  // the memory of one document (json.cpp)

private:
    std::unique_ptr<Arena> arena_;  // none where the tree lives on the heap (sanitizer builds)
    json* root_ = nullptr;
};

}  // namespace engine

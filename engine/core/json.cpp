#include "engine/core/json.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The address sanitizer cannot see a read of a dropped document inside a kept arena block, nor a
// leak or an overrun between two values of one block: in its builds every document lives on the
// heap, value by value, and is freed the ordinary way.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kArenas = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kArenas = false;
#else
constexpr bool kArenas = true;
#endif
#else
constexpr bool kArenas = true;
#endif

// A document's blocks grow with it (each new one as large as all before it together) up to
// kLargestBlock; a value larger than that gets a block of its own size.
constexpr std::size_t kFirstBlock = std::size_t(64) << 10;
constexpr std::size_t kLargestBlock = std::size_t(8) << 20;
// Dropped documents' blocks kept for the next ones: the next scene of the same size then takes
// no memory from the system. Beyond this they go back to the heap.
constexpr std::size_t kKeptBytes = std::size_t(64) << 20;

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
    std::uintptr_t begin() const { return reinterpret_cast<std::uintptr_t>(bytes.get()); }
};

struct Spare {
    std::vector<Block> blocks;
    std::size_t bytes = 0;
};
thread_local Spare spare;

}  // namespace

class JsonDocument::Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() {
        for (Block& b : blocks_) {
            if (spare.bytes + b.size > kKeptBytes) continue;  // freed with blocks_
            spare.bytes += b.size;
            spare.blocks.push_back(std::move(b));
        }
    }

    void* allocate(std::size_t bytes, std::size_t alignment) {
        std::uintptr_t at = (next_ + alignment - 1) & ~(alignment - 1);
        if (next_ == 0 || at > end_ || bytes > end_ - at) at = addBlock(bytes);
        next_ = at + bytes;
        return reinterpret_cast<void*>(at);
    }

    bool owns(const void* p) const {
        const auto a = reinterpret_cast<std::uintptr_t>(p);
        return std::any_of(blocks_.rbegin(), blocks_.rend(),
                           [a](const Block& b) { return a >= b.begin() && a - b.begin() < b.size; });
    }

private:
    // Starts a block of at least `bytes` (blocks are aligned for any JSON value): the largest
    // spare one that is large enough, else a new one.
    std::uintptr_t addBlock(std::size_t bytes) {
        auto best = spare.blocks.end();
        for (auto it = spare.blocks.begin(); it != spare.blocks.end(); ++it)
            if (it->size >= bytes && (best == spare.blocks.end() || it->size > best->size)) best = it;
        if (best != spare.blocks.end()) {
            spare.bytes -= best->size;
            blocks_.push_back(std::move(*best));
            spare.blocks.erase(best);
        } else {
            const std::size_t size = std::max(bytes, std::clamp(total_, kFirstBlock, kLargestBlock));
            blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
        }
        total_ += blocks_.back().size;
        end_ = blocks_.back().begin() + blocks_.back().size;
        return blocks_.back().begin();
    }

    std::vector<Block> blocks_;
    std::uintptr_t next_ = 0, end_ = 0;
    std::size_t total_ = 0;
};

namespace {
// The document whose text this thread is parsing: its values go to its arena.
thread_local JsonDocument::Arena* parsing = nullptr;
}  // namespace

void* json_memory::allocate(std::size_t bytes, std::size_t alignment) {
    if (parsing) return parsing->allocate(bytes, alignment);
    return ::operator new(bytes);
}

void json_memory::deallocate(void* p) noexcept {
    if (parsing && parsing->owns(p)) return;  // goes with the whole arena
    ::operator delete(p);
}

JsonDocument::JsonDocument(std::string_view text) {
    if constexpr (!kArenas) {
        root_ = new json(json::parse(text));
        return;
    }
    arena_ = std::make_unique<Arena>();
    struct Parsing {
        Arena* outer;
        ~Parsing() { parsing = outer; }
    } scope{std::exchange(parsing, arena_.get())};
    void* at = arena_->allocate(sizeof(json), alignof(json));
    root_ = new (at) json(json::parse(text));
}

JsonDocument::JsonDocument(JsonDocument&& other) noexcept
    : arena_(std::move(other.arena_)), root_(std::exchange(other.root_, nullptr)) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    std::swap(arena_, other.arena_);
    std::swap(root_, other.root_);
    return *this;
}

// With an arena the tree is not destroyed: all of it lies in the arena's blocks, which go back to
// the spare ones as they are.
JsonDocument::~JsonDocument() {
    if (!arena_) delete root_;
}

}  // namespace engine

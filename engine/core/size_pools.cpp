#include "engine/core/size_pools.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define COOKLING_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COOKLING_ASAN 1
#endif
#endif
#ifdef COOKLING_ASAN
#include <sanitizer/asan_interface.h>
// Free pieces are poisoned, so that the address sanitizer still reports a use after free.
#define COOKLING_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define COOKLING_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define COOKLING_POISON(p, n) ((void)(p), (void)(n))
#define COOKLING_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::pools {
namespace {

constexpr std::size_t kGrain = 16;             // sizes are rounded up to this, and pieces aligned to it
constexpr std::size_t kLargest = 4096;         // larger things are rare: they go to the heap
constexpr std::size_t kBlockBytes = 64 << 10;  // a block holds at least 16 of the largest

struct FreePiece {
    FreePiece* next;
};

// The pieces of one size: given-back ones first (the last given back is the first reused, still
// warm in the cache), then the untouched rest of the newest block.
struct Pool {
    FreePiece* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    std::size_t inUse = 0;  // handed out and not yet given back
};

struct Pools {
    Pool bySize[kLargest / kGrain];
    std::vector<void*> blocks;  // kept for the life of the process
};

// Never destroyed: components may be freed while the process exits.
Pools& pools() {
    static Pools* p = new Pools;
    return *p;
}

std::size_t rounded(std::size_t size) { return size == 0 ? kGrain : (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t n = rounded(size);
    if (n > kLargest) return ::operator new(size);
    Pools& all = pools();
    Pool& pool = all.bySize[n / kGrain - 1];
    void* piece;
    if (FreePiece* f = pool.free) {
        COOKLING_UNPOISON(f, n);
        pool.free = f->next;
        piece = f;
    } else {
        if (pool.next == pool.end) {
            const std::size_t bytes = kBlockBytes / n * n;
            all.blocks.push_back(::operator new(bytes, std::align_val_t(kGrain)));
            pool.next = static_cast<char*>(all.blocks.back());
            pool.end = pool.next + bytes;
            COOKLING_POISON(pool.next, pool.end - pool.next);
        }
        piece = pool.next;
        COOKLING_UNPOISON(piece, n);
        pool.next += n;
    }
    ++pool.inUse;
    return piece;
}

void release(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t n = rounded(size);
    if (n > kLargest) return ::operator delete(p);
    Pools& all = pools();
    Pool& pool = all.bySize[n / kGrain - 1];
    auto* f = static_cast<FreePiece*>(p);
    f->next = pool.free;
    pool.free = f;
    COOKLING_POISON(f, n);
    --pool.inUse;
}

std::size_t piecesInUse(std::size_t size) {
    const std::size_t n = rounded(size);
    return n > kLargest ? 0 : pools().bySize[n / kGrain - 1].inUse;
}

}  // namespace engine::pools

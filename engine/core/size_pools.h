#pragma once
// Memory kept together by size, for things made by the thousand and visited in a loop each frame
// (components): objects of one class are the same size, so they lie side by side in a few large
// blocks and a loop over them streams through memory instead of waiting on each one. A freed
// piece is reused by the next of its size; blocks stay for the life of the process. Main thread
// only, as every entity is.
#include <cstddef>

namespace engine::pools {

// A piece of at least `size` bytes, aligned for any ordinary type (16 bytes).
void* allocate(std::size_t size);
// Gives back a piece from allocate() with the same size.
void release(void* p, std::size_t size) noexcept;

// Pieces of `size` handed out and not yet given back (0 for sizes beyond the pools), for tests.
std::size_t piecesInUse(std::size_t size);

}  // namespace engine::pools

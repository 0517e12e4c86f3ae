// Replaces the global operator new and delete of the program it is linked into.

#include "bench/heap_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace runtimelang::bench {
namespace {

std::size_t in_use = 0;  // the measuring program is single-threaded
// Never below in_use: Allocate raises it whenever in_use passes it, and ResetHeapPeak sets the two
// equal.
std::size_t peak = 0;

// An alignment of 0 stands for the ordinary forms of new, which malloc serves. Otherwise the size
// is rounded up: 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128. Returns null on
// failure and leaves the counters alone, so each operator decides whether to throw.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
  // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
  // null.
  if (size == 0) size = 1;
  // aligned_alloc wants a size that is a multiple of the alignment.
  void* block = alignment == 0
                    ? std::malloc(size)
                    : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (block == nullptr) return nullptr;
  // Counts what the allocator really set aside, which can be more than was asked for. Free can ask
  // the block for the same number, so no size has to be stored with it.
  in_use += malloc_usable_size(block);
  if (in_use > peak) peak = in_use;
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  // Must come before free, after which the block may no longer be queried.
  in_use -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

std::size_t HeapInUse() { return in_use; }
std::size_t HeapPeak() { return peak; }
// Call this just before the code to measure. With 1000 bytes in use, a call that takes 300 and
// returns them leaves HeapPeak at 1300 and HeapInUse at 1000, so it needed 300.
void ResetHeapPeak() { peak = in_use; }

}  // namespace runtimelang::bench

void* operator new(std::size_t size) {
  if (void* block = runtimelang::bench::Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms pass Allocate's null on to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return runtimelang::bench::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return runtimelang::bench::Allocate(size);
}
void operator delete(void* block) noexcept { runtimelang::bench::Free(block); }
void operator delete[](void* block) noexcept { runtimelang::bench::Free(block); }
// The size argument is not needed, as Free reads the amount from the block itself.
void operator delete(void* block, std::size_t) noexcept { runtimelang::bench::Free(block); }
void operator delete[](void* block, std::size_t) noexcept { runtimelang::bench::Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept {
  runtimelang::bench::Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  runtimelang::bench::Free(block);
}

// The aligned forms, which memory resources may use.
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* block = runtimelang::bench::Allocate(size, static_cast<std::size_t>(alignment)))
    return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return runtimelang::bench::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return runtimelang::bench::Allocate(size, static_cast<std::size_t>(alignment));
}
// Memory from aligned_alloc is released with the same free as malloc's, so the aligned forms share
// Free and ignore the alignment.
void operator delete(void* block, std::align_val_t) noexcept { runtimelang::bench::Free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { runtimelang::bench::Free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  runtimelang::bench::Free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  runtimelang::bench::Free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  runtimelang::bench::Free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  runtimelang::bench::Free(block);
}

// Loaded into a program with LD_PRELOAD: counts the bytes it holds through malloc and
// its kin, and when it ends writes the most it held to the file that the environment
// variable RUNTIMELANG_HEAP_PEAK names. What lang_peak_memory measures lngtool with,
// as the built program runs.

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// glibc's own allocator, under the names it exports for programs that wrap it.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace {

std::atomic<size_t> in_use{0};
std::atomic<size_t> peak{0};

void* Counted(void* block) {
  if (block == nullptr) return nullptr;
  const size_t now = in_use.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return block;
}

void Uncounted(void* block) {
  if (block != nullptr) in_use.fetch_sub(malloc_usable_size(block));
}

// Written with write(2), which allocates nothing, when the program ends.
__attribute__((destructor)) void WritePeak() {
  const char* path = std::getenv("RUNTIMELANG_HEAP_PEAK");
  if (path == nullptr) return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char text[32];
  const int size = std::snprintf(text, sizeof text, "%zu\n", peak.load());
  if (::write(fd, text, static_cast<size_t>(size)) != size) errno = 0;
  ::close(fd);
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) { return Counted(__libc_calloc(count, size)); }
void free(void* block) {
  Uncounted(block);
  __libc_free(block);
}
void* realloc(void* block, size_t size) {
  const size_t before = block == nullptr ? 0 : malloc_usable_size(block);
  void* moved = __libc_realloc(block, size);
  if (moved == nullptr && size != 0) return nullptr;  // the block stays as it was
  in_use.fetch_sub(before);
  return Counted(moved);
}
void* memalign(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) {
  return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** block, size_t alignment, size_t size) {
  void* made = Counted(__libc_memalign(alignment, size));
  if (made == nullptr) return ENOMEM;
  *block = made;
  return 0;
}

}  // extern "C"

#pragma once
// A hash index of names in a profile file: for each name, the line (or section) it
// stands for. It keeps 32 bits of a name's hash and no name, so that it takes 8 bytes a
// slot: its callers confirm a candidate by comparing the names themselves. Each section
// has one of its own for its keys, so that the keys of the section a caller works
// through lie side by side in the cache. Open addressing with linear probing.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace runtimelang::profile {

class LineIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr std::size_t kMissing = SIZE_MAX;

  /// How much room an empty index takes for its first name: a section that a write
  /// creates is likely to get a window's keys; one parsed gets what the file holds.
  enum class Growth { Writing, Parsing };
  static constexpr Growth kWriting = Growth::Writing;
  static constexpr Growth kParsing = Growth::Parsing;

  /// Room for `expected` names before the index grows; none taken for none.
  explicit LineIndex(std::size_t expected = 0);
  LineIndex(LineIndex&&) noexcept = default;
  LineIndex& operator=(LineIndex&&) noexcept = default;

  /// The slot of the value under `hash` for which `is_it(value)` holds; kMissing when
  /// there is none.
  template <class IsIt>
  std::size_t Find(std::uint64_t hash, IsIt&& is_it) const {
    if (capacity_ == 0) return kMissing;
    const std::uint32_t tag = Tag(hash);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t slot = tag & mask;; slot = (slot + 1) & mask) {
      const Slot& s = slots_[slot];
      if (s.value == kNone) return kMissing;
      if (s.tag == tag && is_it(s.value)) return slot;
    }
  }

  std::uint32_t At(std::size_t slot) const { return slots_[slot].value; }
  /// Another value for the name in `slot`.
  void Set(std::size_t slot, std::uint32_t value) { slots_[slot].value = value; }

  /// Adds `value` under `hash`, for a name the index does not hold yet.
  void Add(std::uint64_t hash, std::uint32_t value);
  /// Adds `value` under `hash` unless a value for which `is_it(value)` holds is there:
  /// then answers its slot, else kMissing. One probe for both.
  template <class IsIt>
  std::size_t AddUnlessFound(std::uint64_t hash, std::uint32_t value, IsIt&& is_it,
                             Growth growth = kWriting) {
    MakeRoomForOneMore(growth);
    const std::uint32_t tag = Tag(hash);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t slot = tag & mask;; slot = (slot + 1) & mask) {
      Slot& s = slots_[slot];
      if (s.value == kNone) {
        s = {tag, value};
        ++size_;
        return kMissing;
      }
      if (s.tag == tag && is_it(s.value)) return slot;
    }
  }
  void Erase(std::size_t slot);

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t value = kNone;
  };

  static std::uint32_t Tag(std::uint64_t hash) {
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93u;
    return static_cast<std::uint32_t>(hash >> 32);
  }
  std::size_t Home(const Slot& s) const { return s.tag & (capacity_ - 1); }
  void Place(const Slot& s);
  void MakeRoomForOneMore(Growth growth = kWriting);
  void Resize(std::size_t capacity);

  // 16 bytes in all, for there is one for every section.
  std::unique_ptr<Slot[]> slots_;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;  // a power of two, or 0
};

}  // namespace runtimelang::profile

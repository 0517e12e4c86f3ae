#include "profile/line_index.h"

#include <stdexcept>

namespace runtimelang::profile {
namespace {

constexpr std::size_t kSmallest = 8;

// At most three quarters of the slots hold a value, so that every probe ends soon at an
// empty one.
bool Crowded(std::size_t size, std::size_t capacity) { return size * 4 > capacity * 3; }

std::size_t CapacityFor(std::size_t size) {
  std::size_t capacity = kSmallest;
  while (Crowded(size, capacity)) capacity *= 2;
  return capacity;
}

}  // namespace

LineIndex::LineIndex(std::size_t expected) {
  if (expected > 0) slots_.resize(CapacityFor(expected));
}

void LineIndex::Add(std::uint64_t hash, std::uint32_t value) {
  MakeRoomForOneMore();
  Place({Tag(hash), value});
  ++size_;
}

void LineIndex::MakeRoomForOneMore() {
  if (size_ == kNone) throw std::length_error("too many names in a profile file");
  // An index that grows by writes (a new section) is likely to get a window's keys.
  constexpr std::size_t kFirstGrowth = 32;
  if (slots_.empty()) Resize(CapacityFor(kFirstGrowth));
  if (Crowded(size_ + 1, slots_.size())) Resize(CapacityFor(size_ + 1));
}

void LineIndex::Place(const Slot& s) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = Home(s);
  while (slots_[slot].value != kNone) slot = (slot + 1) & mask;
  slots_[slot] = s;
}

void LineIndex::Erase(std::size_t slot) {
  // Later values of the probe sequence move back into the gap, so that no probe stops
  // short of them: the index needs no marks of erased values.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t next = (slot + 1) & mask; slots_[next].value != kNone;
       next = (next + 1) & mask) {
    const std::size_t home = Home(slots_[next]);
    // Whether `home` lies cyclically in (slot, next]: then the value may stay.
    const bool stays = slot < next ? slot < home && home <= next : slot < home || home <= next;
    if (stays) continue;
    slots_[slot] = slots_[next];
    slot = next;
  }
  slots_[slot] = Slot{};
  --size_;
}

void LineIndex::Resize(std::size_t capacity) {
  // The position comes from the tag, so that the values move without their names.
  std::vector<Slot> old(capacity);
  old.swap(slots_);
  for (const Slot& s : old) {
    if (s.value != kNone) Place(s);
  }
}

}  // namespace runtimelang::profile

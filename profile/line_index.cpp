#include "profile/line_index.h"

#include <stdexcept>
#include <utility>

namespace runtimelang::profile {
namespace {

constexpr std::size_t kSmallest = 2;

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
  if (expected > 0) Resize(CapacityFor(expected));
}

void LineIndex::Add(std::uint64_t hash, std::uint32_t value) {
  MakeRoomForOneMore();
  Place({Tag(hash), value});
  ++size_;
}

void LineIndex::MakeRoomForOneMore(Growth growth) {
  if (size_ == kNone) throw std::length_error("too many names in a profile file");
  constexpr std::size_t kFirstGrowth = 32;
  if (capacity_ == 0) Resize(CapacityFor(growth == kWriting ? kFirstGrowth : 1));
  if (Crowded(size_ + 1, capacity_)) Resize(CapacityFor(size_ + 1));
}

void LineIndex::Place(const Slot& s) {
  const std::size_t mask = capacity_ - 1;
  std::size_t slot = Home(s);
  while (slots_[slot].value != kNone) slot = (slot + 1) & mask;
  slots_[slot] = s;
}

void LineIndex::Erase(std::size_t slot) {
  // Later values of the probe sequence move back into the gap, so that no probe stops
  // short of them: the index needs no marks of erased values.
  const std::size_t mask = capacity_ - 1;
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
  std::unique_ptr<Slot[]> old = std::exchange(slots_, std::make_unique<Slot[]>(capacity));
  const std::size_t old_capacity = std::exchange(capacity_, static_cast<std::uint32_t>(capacity));
  for (std::size_t i = 0; i < old_capacity; ++i) {
    if (old[i].value != kNone) Place(old[i]);
  }
}

}  // namespace runtimelang::profile

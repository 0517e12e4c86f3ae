#pragma once
// The declared exceptions that translate a property, by control name. Loading and
// saving look up the name of every control of every window, and most controls are no
// exception: a miss costs a hash and, mostly, one probe of a table at most half full.
// The index holds its own copy of the names, so it stays valid whatever is declared
// after it was built.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include <runtimelang/forms_text.h>

namespace runtimelang::engine {

class ExceptionIndex {
 public:
  /// Indexes each declaration k with `indexed(k)` under names[k], exactly as spelled.
  template <typename Indexed>
  ExceptionIndex(const std::vector<forms::Text>& names, Indexed indexed);

  /// The declarations indexed under `name`, in declaration order.
  std::span<const std::size_t> Find(forms::TextView name) const {
    const std::uint64_t hash = Hash(name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.tag == 0) return {};
      if (slot.tag == Tag(hash) && NameOf(slot) == name) {
        return {declarations_.data() + slot.first, slot.count};
      }
    }
  }

 private:
  // Small, so that a miss mostly reads one cache line of the table.
  struct Slot {
    std::uint32_t tag = 0;               // 0: free
    std::uint32_t first = 0, count = 0;  // its declarations, in declarations_
    std::uint32_t name = 0;              // its name, in names_
  };
  struct Name {
    std::size_t offset, size;  // in text_
  };

  static std::uint64_t Hash(forms::TextView name) {
    std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15u;
    const char16_t* at = name.data();
    std::size_t left = name.size();
    for (; left >= 4; left -= 4, at += 4) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
      hash ^= hash >> 32;
    }
    std::uint64_t word = 0;  // the last units, in registers: no copy of a length unknown
    for (std::size_t i = 0; i < left; ++i) word |= std::uint64_t{at[i]} << (16 * i);
    hash = (hash ^ word) * 0xC4CEB9FE1A85EC53u;
    return hash ^ (hash >> 29);
  }
  static std::uint32_t Tag(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32) | 1;  // never 0
  }

  forms::TextView NameOf(const Slot& slot) const {
    const Name& name = names_[slot.name];
    return forms::TextView(text_).substr(name.offset, name.size);
  }
  Slot& SlotOf(forms::TextView name);

  std::size_t mask_ = 0;
  std::vector<Slot> slots_;
  std::vector<Name> names_;                // every indexed name once
  forms::Text text_;                       // their letters, one name after another
  std::vector<std::size_t> declarations_;  // grouped by name, in declaration order
};

template <typename Indexed>
ExceptionIndex::ExceptionIndex(const std::vector<forms::Text>& names, Indexed indexed) {
  std::size_t count = 0;
  for (std::size_t k = 0; k < names.size(); ++k) count += indexed(k) ? 1 : 0;
  // At most half full, so that a miss mostly ends at the first free slot.
  slots_.resize(std::bit_ceil(2 * count + 2));
  mask_ = slots_.size() - 1;

  std::vector<Slot*> slot_of(names.size(), nullptr);
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!indexed(k)) continue;
    slot_of[k] = &SlotOf(names[k]);
    ++slot_of[k]->count;
  }
  std::uint32_t first = 0;
  for (Slot& slot : slots_) {
    slot.first = first;
    first += slot.count;
    slot.count = 0;  // counted again as the declarations are placed
  }
  declarations_.resize(count);
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (slot_of[k] == nullptr) continue;
    declarations_[slot_of[k]->first + slot_of[k]->count++] = k;
  }
}

inline ExceptionIndex::Slot& ExceptionIndex::SlotOf(forms::TextView name) {
  const std::uint64_t hash = Hash(name);
  std::size_t i = hash & mask_;
  for (; slots_[i].tag != 0; i = (i + 1) & mask_) {
    if (slots_[i].tag == Tag(hash) && NameOf(slots_[i]) == name) return slots_[i];
  }
  Slot& slot = slots_[i];
  slot.tag = Tag(hash);
  slot.name = static_cast<std::uint32_t>(names_.size());
  names_.push_back({text_.size(), name.size()});
  text_ += name;
  return slot;
}

}  // namespace runtimelang::engine

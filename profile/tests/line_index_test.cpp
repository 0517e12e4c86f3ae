// The hash index of names: values found by hash and by the caller's own comparison,
// through growth, collisions of whole hashes and of slots, and erasures that must not
// hide the values probed past them.

#include "profile/line_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace runtimelang::profile {
namespace {

// A model of the index: value -> hash of every name it holds.
using Names = std::map<std::uint32_t, std::uint64_t>;

void ExpectHolds(const LineIndex& index, const Names& names) {
  for (const auto& [value, hash] : names) {
    const std::size_t slot =
        index.Find(hash, [wanted = value](std::uint32_t v) { return v == wanted; });
    ASSERT_NE(slot, LineIndex::kMissing) << "value " << value;
    EXPECT_EQ(index.At(slot), value);
  }
}

TEST(LineIndex, FindsWhatItHoldsThroughGrowthAndErasure) {
  // Few distinct hashes, so that whole hashes collide and probe sequences run long and
  // wrap around the table's end.
  for (const std::uint64_t hashes : {1u, 3u, 50u, 100000u}) {
    std::mt19937 random(static_cast<unsigned>(hashes));
    LineIndex index;
    Names names;
    for (std::uint32_t value = 0; value < 3000; ++value) {
      if (!names.empty() && random() % 3 == 0) {
        auto victim = names.begin();
        std::advance(victim, random() % names.size());
        const auto [gone, gone_hash] = *victim;
        const auto is_gone = [gone_value = gone](std::uint32_t v) { return v == gone_value; };
        const std::size_t slot = index.Find(gone_hash, is_gone);
        ASSERT_NE(slot, LineIndex::kMissing);
        index.Erase(slot);
        names.erase(victim);
        EXPECT_EQ(index.Find(gone_hash, is_gone), LineIndex::kMissing);
      }
      const std::uint64_t hash = random() % hashes;
      index.Add(hash, value);
      names[value] = hash;
    }
    ExpectHolds(index, names);
  }
}

TEST(LineIndex, AddsUnlessTheNameIsThere) {
  LineIndex index(4);
  EXPECT_EQ(index.AddUnlessFound(7, 1, [](std::uint32_t) { return true; }), LineIndex::kMissing);
  // The same hash, another name: added too.
  EXPECT_EQ(index.AddUnlessFound(7, 2, [](std::uint32_t v) { return v == 99; }),
            LineIndex::kMissing);
  // The same name: its slot, and nothing added.
  const std::size_t slot = index.AddUnlessFound(7, 3, [](std::uint32_t v) { return v == 2; });
  ASSERT_NE(slot, LineIndex::kMissing);
  EXPECT_EQ(index.At(slot), 2u);
  EXPECT_EQ(index.Find(7, [](std::uint32_t v) { return v == 3; }), LineIndex::kMissing);
  ExpectHolds(index, {{1, 7}, {2, 7}});
}

TEST(LineIndex, AnEmptyIndexFindsNothing) {
  const LineIndex index;
  EXPECT_EQ(index.Find(0, [](std::uint32_t) { return true; }), LineIndex::kMissing);
}

}  // namespace
}  // namespace runtimelang::profile

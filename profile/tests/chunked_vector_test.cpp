// The block vector of the model: every element is found where it was put, across the
// edges of the doubling blocks and of the equal ones after them, with or without a
// first block reserved beforehand, and none moves as the vector grows.

#include "profile/chunked_vector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace runtimelang::profile {
namespace {

TEST(ChunkedVector, FindsEveryElementWhereItWasPutAndNeverMovesIt) {
  // Past the doubling blocks (16 + 32 + ... + 2048 elements) and three equal ones.
  constexpr std::size_t kCount = 4080 + 3 * 4096 + 7;
  for (const std::size_t reserved :
       {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{16}, std::size_t{1000}}) {
    SCOPED_TRACE(reserved);
    ChunkedVector<std::size_t> vector;
    vector.reserve(reserved);
    std::vector<const std::size_t*> where;
    for (std::size_t i = 0; i < kCount; ++i) {
      std::size_t& element = vector.emplace_back();
      element = i;
      where.push_back(&element);
    }
    ASSERT_EQ(vector.size(), kCount);
    const ChunkedVector<std::size_t>& read = vector;
    for (std::size_t i = 0; i < kCount; ++i) {
      ASSERT_EQ(read[i], i) << "element " << i;
      ASSERT_EQ(&read[i], where[i]) << "element " << i;
    }
  }
}

}  // namespace
}  // namespace runtimelang::profile

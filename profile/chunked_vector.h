#pragma once
// A vector that grows a block at a time and never moves what it holds: growing costs no
// second copy of it all, so that its peak size is about its size. Blocks double from a
// small first one up to a fixed size, so that a small model stays small; a first block
// of a size given beforehand comes before them.

#include <bit>
#include <cstddef>
#include <memory>
#include <vector>

namespace runtimelang::profile {

template <class T>
class ChunkedVector {
 public:
  std::size_t size() const { return size_; }

  /// Room for `n` in one block, for a vector still empty.
  void reserve(std::size_t n) {
    if (!blocks_.empty() || n == 0) return;
    blocks_.push_back(std::make_unique<T[]>(n));
    reserved_ = capacity_ = n;
  }

  T& operator[](std::size_t i) { return Locate(i); }
  const T& operator[](std::size_t i) const { return const_cast<ChunkedVector&>(*this).Locate(i); }

  T& emplace_back() {
    if (size_ == capacity_) {
      const std::size_t grown = blocks_.size() - (reserved_ != 0 ? 1 : 0);
      const std::size_t block = grown < kDoublings ? kFirst << grown : kLargest;
      blocks_.push_back(std::make_unique<T[]>(block));
      capacity_ += block;
    }
    return Locate(size_++);
  }
  void push_back(T value) { emplace_back() = std::move(value); }

 private:
  static constexpr std::size_t kFirstBits = 4, kFirst = std::size_t{1} << kFirstBits;
  static constexpr std::size_t kDoublings = 8;
  static constexpr std::size_t kLargestBits = kFirstBits + kDoublings;
  static constexpr std::size_t kLargest = std::size_t{1} << kLargestBits;
  // Where the blocks of the largest size begin: kFirst * (2^kDoublings - 1).
  static constexpr std::size_t kDoubledEnd = kFirst * ((std::size_t{1} << kDoublings) - 1);

  T& Locate(std::size_t i) {
    if (i < reserved_) return blocks_[0][i];
    i -= reserved_;
    const std::size_t first = reserved_ != 0 ? 1 : 0;
    if (i >= kDoubledEnd) {
      const std::size_t j = i - kDoubledEnd;
      return blocks_[first + kDoublings + (j >> kLargestBits)][j & (kLargest - 1)];
    }
    const std::size_t block = std::bit_width((i >> kFirstBits) + 1) - 1;
    return blocks_[first + block][i - kFirst * ((std::size_t{1} << block) - 1)];
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0, capacity_ = 0;
  std::size_t reserved_ = 0;  // the size of a first block given beforehand
};

}  // namespace runtimelang::profile

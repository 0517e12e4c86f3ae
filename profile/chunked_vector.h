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
  ChunkedVector() = default;
  // It keeps pointers into its own table of blocks.
  ChunkedVector(const ChunkedVector&) = delete;
  ChunkedVector& operator=(const ChunkedVector&) = delete;

  std::size_t size() const { return size_; }

  /// Room for `n` in one block, for a vector still empty.
  void reserve(std::size_t n) {
    if (!blocks_.empty() || n == 0) return;
    blocks_.push_back(std::make_unique<T[]>(n));
    reserved_ = capacity_ = n;
    first_ = blocks_[0].get();
    grown_ = blocks_.data() + 1;
  }

  T& operator[](std::size_t i) { return Locate(i); }
  const T& operator[](std::size_t i) const { return const_cast<ChunkedVector&>(*this).Locate(i); }

  T& emplace_back() {
    if (size_ == capacity_) {
      const std::size_t grown = blocks_.size() - (reserved_ != 0 ? 1 : 0);
      const std::size_t block = grown < kDoublings ? kFirst << grown : kLargest;
      blocks_.push_back(std::make_unique<T[]>(block));
      capacity_ += block;
      grown_ = blocks_.data() + (reserved_ != 0 ? 1 : 0);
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

  // Every access of the model goes through here: the blocks after a reserved one are
  // reached through a pointer kept for them, without working out again where they start.
  T& Locate(std::size_t i) {
    if (i < reserved_) return first_[i];
    i -= reserved_;
    if (i >= kDoubledEnd) {
      const std::size_t j = i - kDoubledEnd;
      return grown_[kDoublings + (j >> kLargestBits)][j & (kLargest - 1)];
    }
    // Block b of the doubling ones begins at kFirst * (2^b - 1).
    const std::size_t shifted = i + kFirst;
    const std::size_t block = std::bit_width(shifted) - 1 - kFirstBits;
    return grown_[block][shifted - (kFirst << block)];
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0, capacity_ = 0;
  std::size_t reserved_ = 0;               // the size of a first block given beforehand
  T* first_ = nullptr;                     // that block
  std::unique_ptr<T[]>* grown_ = nullptr;  // the first block after it in blocks_
};

}  // namespace runtimelang::profile

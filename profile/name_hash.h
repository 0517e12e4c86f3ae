#pragma once
// The hash of a section or key name: of its folded text, a unit at a time, so that a name
// can be hashed from a line's bytes or from the text a caller asks for alike.

#include <cstdint>

namespace runtimelang::profile {

class NameHash {
 public:
  void Add(char16_t unit) { hash_ = (hash_ ^ unit) * 0x100000001B3u; }  // FNV-1a
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

}  // namespace runtimelang::profile

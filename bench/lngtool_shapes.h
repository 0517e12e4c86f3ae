#pragma once
// Language files of a given size in the shapes that lngtool's whole-file commands must
// read in memory in proportion to the file: an ordinary translation, and shapes made of
// what a model of lines costs most for (line ends of every kind, one long line, many
// sections, many keys).

#include <cstddef>
#include <string>
#include <vector>

namespace runtimelang::bench {

struct LngtoolShape {
  const char* name;
  // A file of about `bytes` bytes, in Windows-1251.
  std::string (*make)(std::size_t bytes);
};

const std::vector<LngtoolShape>& LngtoolShapes();

}  // namespace runtimelang::bench

#pragma once
// Language files of a given size in shapes that stress the profile store: one line
// break after another, and an ordinary language file (windows' sections of captions),
// for the peak memory of one read and one write of a single entry.

#include <cstddef>
#include <string>
#include <vector>

namespace runtimelang::bench {

struct StoreShape {
  const char* name;
  // A file of about `bytes` bytes, in Windows-1251.
  std::string (*make)(std::size_t bytes);
  // The section that holds most of its entries.
  const char16_t* largest_section;
};

/// A language file of about `bytes` bytes: [General], then windows' sections of 40
/// captions each.
std::string OrdinaryLanguageFile(std::size_t bytes);

/// The shapes measured, each of whose files ends in the section "Last" with the key "k".
const std::vector<StoreShape>& StoreShapes();

}  // namespace runtimelang::bench

#pragma once
// One entry line of a profile file as the file's walk over its entries shows it.

#include <cstddef>
#include <string_view>

namespace runtimelang::profile {

/// ProfileEntry as ForEachEntry shows it: views valid during the call only, so that
/// entries of one section share its name instead of a copy each.
struct ProfileEntryView {
  std::size_t line;
  std::size_t header_line;  // of its section's header; 0 before the first header
  std::u16string_view section, key, raw, value;
  bool read;
};

}  // namespace runtimelang::profile

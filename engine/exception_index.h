#pragma once
// The declared exceptions that translate a property, by control name exactly as
// spelled: loading and saving look up the name of every control of every window. The
// index holds its own copy of the names, so it stays valid whatever is declared after
// it was built.

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include <runtimelang/forms_text.h>

namespace runtimelang::engine {

class ExceptionIndex {
 public:
  /// Indexes each declaration k with `indexed(k)` under names[k].
  template <typename Indexed>
  ExceptionIndex(const std::vector<forms::Text>& names, Indexed indexed) {
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (indexed(k)) by_name_[names[k]].push_back(k);
    }
  }

  /// The declarations indexed under `name`, in declaration order.
  std::span<const std::size_t> Find(const forms::Text& name) const {
    const auto found = by_name_.find(name);
    if (found == by_name_.end()) return {};
    return found->second;
  }

 private:
  std::unordered_map<forms::Text, std::vector<std::size_t>> by_name_;
};

}  // namespace runtimelang::engine

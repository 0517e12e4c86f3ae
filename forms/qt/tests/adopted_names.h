#pragma once
// The names of an adopted window's controls, in the order the engine goes over them.

#include <cstdint>
#include <string>
#include <vector>

#include "text/utf8.h"
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {

inline std::vector<std::string> NamesOf(AdoptedWindow& window) {
  ControlCollection& controls = window.Controls();
  std::vector<std::string> names;
  for (std::int16_t i = 0; i < controls.Count(); ++i) {
    names.push_back(text::ToUtf8(controls.Item(i).Get(u"Name")));
  }
  return names;
}

}  // namespace runtimelang::forms::qt::testing

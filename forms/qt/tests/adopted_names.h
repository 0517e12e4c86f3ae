#pragma once
// The names of an adopted window's controls (its widgets and actions, which answer
// ToolTipText) and the keys of all its entries, in the order the engine goes over them.

#include <cstdint>
#include <string>
#include <vector>

#include "text/utf8.h"
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {

inline std::vector<std::string> KeysOf(AdoptedWindow& window, bool objects_only = false) {
  ControlCollection& controls = window.Controls();
  std::vector<std::string> names;
  for (std::int16_t i = 0; i < controls.Count(); ++i) {
    if (objects_only && !controls.Item(i).Has(u"ToolTipText")) continue;
    names.push_back(text::ToUtf8(controls.Item(i).Get(u"Name")));
  }
  return names;
}

inline std::vector<std::string> NamesOf(AdoptedWindow& window) { return KeysOf(window, true); }

}  // namespace runtimelang::forms::qt::testing

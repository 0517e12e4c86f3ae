#pragma once
// Which control holds each key of one window's section, so that two controls whose
// entries would share a key (as the file compares keys) are found rather than one
// overwriting the other. The first claim holds the key.

#include <optional>
#include <string>
#include <unordered_map>

#include <runtimelang/forms_text.h>

namespace runtimelang::engine {

/// What claims a key: a property of a control, or the window's own caption.
struct KeyHolder {
  std::optional<forms::Text> control;  // its name; nullopt for the window
  forms::TextView property;            // "Caption", "Text" or "ToolTipText"
};

class KeyClaims {
 public:
  /// Claims the key whose lookup form is `form` for `holder`. Null when the key is
  /// free or held by a control of the same name (controls of one name share their
  /// entry); else the other holder, and the claim fails.
  const KeyHolder* Claim(forms::Text form, const KeyHolder& holder) {
    const auto [at, added] = holders_.try_emplace(std::move(form), holder);
    if (added || (at->second.control && holder.control && *at->second.control == *holder.control)) {
      return nullptr;
    }
    return &at->second;
  }

 private:
  std::unordered_map<forms::Text, KeyHolder> holders_;
};

/// The sentence a collision is reported with: the window, the key, both holders, and
/// that the later one keeps its text.
forms::Text DescribeCollision(forms::TextView window, forms::TextView key, const KeyHolder& holder,
                              const KeyHolder& later);

}  // namespace runtimelang::engine

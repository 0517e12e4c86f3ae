#pragma once
// The strings a Designer form marks notr="true", as the keys an adopted window gives them.

#include <QIODevice>
#include <optional>
#include <vector>

#include <runtimelang/forms_text.h>

namespace runtimelang::forms::qt {

/// The keys of the strings the .ui form in `ui` marks notr="true"; nullopt when it is
/// not a well-formed form.
std::optional<std::vector<Text>> UntranslatedKeys(QIODevice& ui);

}  // namespace runtimelang::forms::qt

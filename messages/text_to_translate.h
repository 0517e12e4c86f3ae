#pragma once
// Which texts of a template a translator translates: one rule for lngtool's check and
// stats and for translate mode's panel, so that they count a language file alike.
// Exported although private: the panel is in the Qt library.

#include <string_view>

#include <runtimelang/export.h>

namespace runtimelang::messages {

/// Whether a text has letters, so that the same text in a translation is suspect:
/// "-" or "..." is no text to translate.
RUNTIMELANG_EXPORT bool HasTextToTranslate(std::u16string_view text);

/// Whether the entry of `key` is one a translation mostly keeps as the template has it,
/// a shortcut ("Ctrl+Q") or an input mask, so that the same text is no sign of a text
/// left untranslated.
RUNTIMELANG_EXPORT bool UsuallyKeptInTranslation(std::u16string_view key);

}  // namespace runtimelang::messages

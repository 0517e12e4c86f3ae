#pragma once
// Messages with arguments and plural forms, in ICU's MessageFormat syntax, formatted by
// ICU with the plural rules and number formats of a language:
//
//   {count, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}
//   Saved {0} of {1}.
//
// Arguments are named ({count}) or numbered ({0}); both are given by name, a numbered
// one under its number in decimal ("0", "1", ...).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <runtimelang/export.h>

namespace runtimelang::messages {

/// The value of one argument: a whole number, a number with a fraction, or a text.
using ArgumentValue = std::variant<std::int64_t, double, std::u16string>;

/// One argument under the name the pattern gives it: "count" for {count}, "0" for {0}.
struct MessageArgument {
  std::u16string name;
  ArgumentValue value;
};
using MessageArguments = std::vector<MessageArgument>;

/// `pattern` with `arguments` put in, by the rules of `locale` (a BCP 47 tag such as
/// "ru" or "de-CH"; "" for no particular language). A pattern that ICU cannot parse, or
/// cannot format with these arguments (a plural given a text), gives `pattern` as it
/// is; an argument the pattern names but `arguments` lacks stays as "{name}".
RUNTIMELANG_EXPORT std::u16string FormatMessage(std::u16string_view pattern,
                                                std::string_view locale,
                                                const MessageArguments& arguments);

/// Where a pattern stops being one: the offset of the offending character (UTF-16
/// units from the pattern's start) and ICU's name for the fault.
struct PatternError {
  std::size_t offset;
  std::string reason;
};

/// What a translator's tool needs to know of a pattern.
struct PatternCheck {
  std::optional<PatternError> error;      // set when the pattern is malformed
  std::vector<std::u16string> arguments;  // the names it uses, sorted, each once
};

RUNTIMELANG_EXPORT PatternCheck CheckPattern(std::u16string_view pattern);

/// Whether `tag` is a BCP 47 tag of a language ICU knows ("ru", "pt-BR").
RUNTIMELANG_EXPORT bool IsKnownLanguageTag(std::string_view tag);

/// The language of a language file without a Locale entry, from its name: the name
/// without directory and extension when that is a language tag ("ru.lng", "pt_BR.lng"),
/// else the language whose English or own name it is, in any letter case
/// ("Russian.lng" -> "ru", "Deutsch.lng" -> "de"); "" when it is neither.
RUNTIMELANG_EXPORT std::string LanguageTagOfFileName(std::u16string_view file_name);

}  // namespace runtimelang::messages

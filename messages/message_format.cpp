// Formatting and checking messages through ICU.

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/parseerr.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "messages/icu_text.h"
#include <runtimelang/message_format.h>

namespace runtimelang::messages {
namespace {

// The visitor is instantiated once per alternative: a text is first converted to ICU's string
// type, while both number types go to Formattable as they are, so a whole number is not turned
// into a double.
icu::Formattable FormattableOf(const ArgumentValue& value) {
  return std::visit(
      [](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::u16string>) {
          return icu::Formattable(ToIcu(held));
        } else {
          return icu::Formattable(held);
        }
      },
      value);
}

}  // namespace

std::u16string FormatMessage(std::u16string_view pattern, std::string_view locale,
                             const MessageArguments& arguments) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale language = LocaleOf(locale);
  UParseError where;
  const icu::MessageFormat format(ToIcu(pattern), language, where, status);
  // A pattern that fails to parse shows only in status, so it is tested before the format is used.
  if (U_FAILURE(status)) return std::u16string(pattern);

  // ICU pairs the two arrays by position, so names[i] must belong to values[i]; one loop fills
  // both.
  std::vector<icu::UnicodeString> names;
  std::vector<icu::Formattable> values;
  names.reserve(arguments.size());
  values.reserve(arguments.size());
  for (const MessageArgument& argument : arguments) {
    names.push_back(ToIcu(argument.name));
    values.push_back(FormattableOf(argument.value));
  }
  icu::UnicodeString result;
  format.format(names.data(), values.data(), static_cast<std::int32_t>(values.size()), result,
                status);
  if (U_FAILURE(status)) return std::u16string(pattern);
  return FromIcu(result);
}

PatternCheck CheckPattern(std::u16string_view pattern) {
  PatternCheck check;
  UErrorCode status = U_ZERO_ERROR;
  UParseError where{};
  icu::MessagePattern parsed(ToIcu(pattern), &where, status);
  if (U_FAILURE(status)) {
    // A negative offset is raised to 0, since the cast would turn -1 into a huge position.
    check.error =
        PatternError{static_cast<std::size_t>(std::max(where.offset, 0)), u_errorName(status)};
    return check;
  }
  // The parts form one flat list that includes nested messages, so {n, plural, other {# of
  // {total}}} yields both n and total without recursion.
  for (std::int32_t i = 0; i < parsed.countParts(); ++i) {
    const icu::MessagePattern::Part& part = parsed.getPart(i);
    if (part.getType() == UMSGPAT_PART_TYPE_ARG_NAME ||
        part.getType() == UMSGPAT_PART_TYPE_ARG_NUMBER) {
      check.arguments.push_back(FromIcu(parsed.getSubstring(part)));
    }
  }
  // std::unique drops only neighbouring repeats, so sorting comes first: b, a, b becomes a, b, b
  // and then a, b.
  std::sort(check.arguments.begin(), check.arguments.end());
  check.arguments.erase(std::unique(check.arguments.begin(), check.arguments.end()),
                        check.arguments.end());
  return check;
}

}  // namespace runtimelang::messages

#pragma once
// Operands that name a section or a key, or give a value, are UTF-8 text. A byte that
// begins no character is an error: decoded as U+FFFD it would name another entry, or
// the same one as another such byte.

#include <optional>
#include <string>
#include <string_view>

namespace runtimelang::lngtool {

/// The text of `bytes`, the operand `what` ("VALUE") of `command`; nullopt, after
/// saying on standard error which byte is no UTF-8, when it is not well-formed.
std::optional<std::u16string> TextOperand(std::string_view command, std::string_view what,
                                          std::string_view bytes);

}  // namespace runtimelang::lngtool

#pragma once
// The one error type of the forms runtime: an error number and its message,
// as the runtime reports an error that no handler traps.

#include <stdexcept>
#include <string>

#include <runtimelang/export.h>
#include <runtimelang/forms_text.h>

namespace runtimelang::forms {

class RUNTIMELANG_EXPORT RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& message)
      : std::runtime_error(message), number_(number) {}

  /// The runtime's error number, e.g. 438.
  int number() const noexcept { return number_; }

 private:
  int number_;
};

/// Error numbers the runtime raises, with their messages.
inline constexpr int kErrInvalidCall = 5;     // "Invalid procedure call or argument"
inline constexpr int kErrOverflow = 6;        // "Overflow"
inline constexpr int kErrSubscript = 9;       // "Subscript out of range"
inline constexpr int kErrTypeMismatch = 13;   // "Type mismatch"
inline constexpr int kErrNotSupported = 438;  // "Object doesn't support this property or method"

/// Builds the runtime's error for one of the numbers above, with its standard message.
RUNTIMELANG_EXPORT RuntimeError MakeError(int number);

/// `error` with the number it has and a message that names what it concerns: the
/// property, the control and the window, as "Object doesn't support this property or
/// method: ToolTipText of control \"Text1\" in window \"frmMain\"".
RUNTIMELANG_EXPORT RuntimeError NamingTheProperty(const RuntimeError& error, TextView property,
                                                  TextView control, TextView window);

}  // namespace runtimelang::forms

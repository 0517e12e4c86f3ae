/*
 * Builds the errors the forms raise: one function turns a number into an error with its message,
 * another adds where the failure happened.
 */
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms {

RuntimeError MakeError(int number) {
  switch (number) {
    case kErrInvalidCall:
      return RuntimeError(number, "Invalid procedure call or argument");
    case kErrOverflow:
      return RuntimeError(number, "Overflow");
    case kErrSubscript:
      return RuntimeError(number, "Subscript out of range");
    case kErrTypeMismatch:
      return RuntimeError(number, "Type mismatch");
    case kErrNotSupported:
      return RuntimeError(number, "Object doesn't support this property or method");
    default:
      return RuntimeError(number, "Application-defined or object-defined error");
  }
}

// The number is kept, so code that checks it sees the same error; only the message grows, ending
// for example in: Caption of control "Text1" in window "frmTest".
RuntimeError NamingTheProperty(const RuntimeError& error, TextView property, TextView control,
                               TextView window) {
  return RuntimeError(error.number(), std::string(error.what()) + ": " + text::ToUtf8(property) +
                                          " of control \"" + text::ToUtf8(control) +
                                          "\" in window \"" + text::ToUtf8(window) + "\"");
}

}  // namespace runtimelang::forms

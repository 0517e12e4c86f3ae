#pragma once
// What tests of the forms and of the engine ask of an action: the runtime error it raised.

#include <functional>

#include <runtimelang/runtime_error.h>

namespace runtimelang::forms {

/// The runtime error number that `action` raised; 0 when it raised none.
inline int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace runtimelang::forms

#pragma once
// Engine calls that Qt's event loop starts (a timer of the language watcher, a chosen
// entry of a language menu) run through a trap: an exception must not leave a Qt slot,
// so whatever the call raises ends there.

#include <functional>

#include <runtimelang/export.h>

namespace runtimelang::forms::qt {

/// Runs `call` and deals with anything it raises.
using EventTrap = std::function<void(const std::function<void()>& call)>;

/// The trap a program has unless it gives its own: an error is shown in a message box
/// with its text, over the window in use, and the program goes on.
RUNTIMELANG_EXPORT EventTrap ShowErrors();

}  // namespace runtimelang::forms::qt

#include "windows/program.h"

#include <new>

#include <runtimelang/runtime_error.h>

namespace runtimelang::forms {
namespace {

Text ErrorMessage(int number, const std::string& message) {
  return u"Run-time error '" + text::FromUtf8(std::to_string(number)) + u"':\r\n\r\n" +
         text::FromUtf8(message);
}

}  // namespace

Program::~Program() {
  // In the reverse order of their making, as objects go: the start-up window last.
  while (!windows_.empty()) windows_.pop_back();
}

void Program::Trap(const std::function<void()>& handler) {
  Text message;
  try {
    handler();
    return;
  } catch (const RuntimeError& error) {
    message = ErrorMessage(error.number(), error.what());
  } catch (const std::bad_alloc&) {
    message = ErrorMessage(7, "Out of memory");
  } catch (const std::exception& error) {
    message = ErrorMessage(51, error.what());
  }
  if (ended_) return;  // an error met while the program was already ending
  runtime().MsgBox(message);
  End(1);
}

void Program::End(int exit_code) {
  if (ended_) return;
  ended_ = true;
  exit_code_ = exit_code;
  for (auto& entry : windows_) entry.second->Drop();
  toolkit_.Quit(exit_code);
}

void Program::Unloaded() {
  --loaded_;
  if (loaded_ == 0 && !ended_) {
    ended_ = true;
    toolkit_.Quit(exit_code_);
  }
}

}  // namespace runtimelang::forms

#pragma once
// The forms runtime as the main window hands it to the engine: every service passed on
// to the program's own runtime, and the last language file that could not be written
// kept, so that "Создать" can show the user that the template was not written.

#include <optional>
#include <utility>

#include <runtimelang/runtime.h>

namespace runtimelang::demo {

class WriteFailureRecorder final : public forms::Runtime {
 public:
  struct Failure {
    forms::Text file;
    forms::Text reason;
  };

  explicit WriteFailureRecorder(forms::Runtime& runtime) : runtime_(runtime) {}

  forms::NullableText InputBox(const forms::Text& prompt, const forms::NullableText& title,
                               const forms::NullableText& default_text) override {
    return runtime_.InputBox(prompt, title, default_text);
  }
  void MsgBox(const forms::Text& text) override { runtime_.MsgBox(text); }
  forms::Text AppPath() override { return runtime_.AppPath(); }
  forms::Text Dir(const forms::NullableText& pattern) override { return runtime_.Dir(pattern); }
  void WriteFailed(const forms::Text& file, const forms::Text& reason) override {
    failure_ = Failure{file, reason};
    runtime_.WriteFailed(file, reason);
  }

  /// The last failure reported since the previous call, if any.
  std::optional<Failure> TakeFailure() { return std::exchange(failure_, std::nullopt); }

 private:
  forms::Runtime& runtime_;
  std::optional<Failure> failure_;
};

}  // namespace runtimelang::demo

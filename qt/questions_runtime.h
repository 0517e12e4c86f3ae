#pragma once
// The runtime the face's engine uses: the program's QtRuntime, which it passes every call
// on to, and a word of whether the user cancelled the first question of a template (its
// language's name), after which the engine writes nothing.

#include <runtimelang/qt/qt_runtime.h>
#include <runtimelang/runtime.h>

namespace runtimelang::qt {

class QuestionsRuntime final : public forms::Runtime {
 public:
  explicit QuestionsRuntime(forms::qt::QtRuntime& runtime) : runtime_(runtime) {}

  /// From now on counts the questions anew, as a template's save begins.
  void StartTemplate() {
    questions_ = 0;
    first_cancelled_ = false;
  }
  /// Whether the first question since StartTemplate was cancelled.
  bool FirstCancelled() const { return first_cancelled_; }

  forms::NullableText InputBox(const forms::Text& prompt,
                               const forms::NullableText& title = std::nullopt,
                               const forms::NullableText& default_text = std::nullopt) override;
  void MsgBox(const forms::Text& text) override { runtime_.MsgBox(text); }
  forms::Text AppPath() override { return runtime_.AppPath(); }
  forms::Text Dir(const forms::NullableText& pattern = std::nullopt) override {
    return runtime_.Dir(pattern);
  }
  void WriteFailed(const forms::Text& file, const forms::Text& reason) override {
    runtime_.WriteFailed(file, reason);
  }
  void LoadFailed(const forms::Text& file, const forms::Text& reason) override {
    runtime_.LoadFailed(file, reason);
  }
  void KeyCollided(const forms::Text& file, const forms::Text& reason) override {
    runtime_.KeyCollided(file, reason);
  }

 private:
  forms::qt::QtRuntime& runtime_;
  int questions_ = 0;
  bool first_cancelled_ = false;
};

}  // namespace runtimelang::qt

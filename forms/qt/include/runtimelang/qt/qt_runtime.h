#pragma once
// The runtime's services on Qt: the input box and the message box, modal over the
// window in use, with the application's title; the program's directory; and word of a
// language file that could not be written or applied, for the program to hear of.

#include <functional>
#include <utility>

#include <runtimelang/export.h>
#include <runtimelang/runtime.h>

namespace runtimelang::forms::qt {

class RUNTIMELANG_EXPORT QtRuntime final : public Runtime {
 public:
  /// Told of a language file and why it failed.
  using Failure = std::function<void(const Text& file, const Text& reason)>;

  /// `title` heads the boxes that have no title of their own. `appPath` is the program's
  /// directory: the executable's, unless a test gives another.
  explicit QtRuntime(Text title, Text app_path = ExecutableDirectory())
      : title_(std::move(title)), app_path_(std::move(app_path)) {}

  NullableText InputBox(const Text& prompt, const NullableText& title = std::nullopt,
                        const NullableText& default_text = std::nullopt) override;
  void MsgBox(const Text& text) override;
  Text AppPath() override { return app_path_; }

  /// Calls the callback set with SetWriteFailed, if any.
  void WriteFailed(const Text& file, const Text& reason) override;
  /// Calls the callback set with SetLoadFailed, if any.
  void LoadFailed(const Text& file, const Text& reason) override;

  /// `failed` hears of every language file that a save could not write (none: nobody
  /// hears). It must not raise: the engine is in the middle of a call.
  void SetWriteFailed(Failure failed) { write_failed_ = std::move(failed); }
  /// `failed` hears of every language file that a load could not apply.
  void SetLoadFailed(Failure failed) { load_failed_ = std::move(failed); }

  const Text& title() const { return title_; }

 private:
  Text title_;
  Text app_path_;
  Failure write_failed_;
  Failure load_failed_;
};

}  // namespace runtimelang::forms::qt

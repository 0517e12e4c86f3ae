#pragma once
// The runtime's services on Qt: the input box and the message box, modal over the
// window in use, with the application's title; the program's directory.

#include <runtimelang/export.h>
#include <runtimelang/runtime.h>

namespace runtimelang::forms::qt {

class RUNTIMELANG_EXPORT QtRuntime final : public Runtime {
 public:
  /// `title` heads the boxes that have no title of their own. `appPath` is the program's
  /// directory: the executable's, unless a test gives another.
  explicit QtRuntime(Text title, Text app_path = ExecutableDirectory())
      : title_(std::move(title)), app_path_(std::move(app_path)) {}

  NullableText InputBox(const Text& prompt, const NullableText& title = std::nullopt,
                        const NullableText& default_text = std::nullopt) override;
  void MsgBox(const Text& text) override;
  Text AppPath() override { return app_path_; }

  const Text& title() const { return title_; }

 private:
  Text title_;
  Text app_path_;
};

}  // namespace runtimelang::forms::qt

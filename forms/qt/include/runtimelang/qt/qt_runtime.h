#pragma once
// The runtime's services on Qt: the input box and the message box, modal over the
// window in use, with the application's title; the program's directory.

#include <runtimelang/runtime.h>

namespace runtimelang::forms::qt {

class QtRuntime final : public Runtime {
 public:
  /// `title` heads the boxes that have no title of their own. The program's directory is
  /// the executable's.
  explicit QtRuntime(Text title);
  /// As above, with `appPath` as the program's directory (a test gives its own).
  QtRuntime(Text title, Text appPath) : title_(std::move(title)), appPath_(std::move(appPath)) {}

  NullableText InputBox(const Text& prompt, const NullableText& title = std::nullopt,
                        const NullableText& defaultText = std::nullopt) override;
  void MsgBox(const Text& text) override;
  Text AppPath() override { return appPath_; }

  const Text& title() const { return title_; }

 private:
  Text title_;
  Text appPath_;
};

}  // namespace runtimelang::forms::qt

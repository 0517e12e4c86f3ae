#pragma once
// The runtime's services answered from memory: input boxes answered from a queue,
// messages and failed writes recorded, a program directory chosen by the test. The directory
// listing is the real one.

#include <deque>
#include <vector>

#include <runtimelang/runtime.h>

namespace runtimelang::forms {

class MemoryRuntime : public Runtime {
 public:
  struct InputBoxCall {
    Text prompt;
    NullableText title, defaultText;
  };
  struct WriteFailure {
    Text file, reason;
  };

  explicit MemoryRuntime(Text appPath = u"/") : appPath_(std::move(appPath)) {}

  /// Queues the answer of the next input box: a text for OK, std::nullopt for Cancel.
  void AnswerNextInputBox(NullableText answer) { answers_.push_back(std::move(answer)); }

  /// Answers the next queued answer; with none queued, OK on the default answer.
  NullableText InputBox(const Text& prompt, const NullableText& title = std::nullopt,
                        const NullableText& defaultText = std::nullopt) override;
  void MsgBox(const Text& text) override { messages_.push_back(text); }
  Text AppPath() override { return appPath_; }
  void WriteFailed(const Text& file, const Text& reason) override {
    writeFailures_.push_back({file, reason});
  }

  void SetAppPath(Text path) { appPath_ = std::move(path); }
  const std::vector<InputBoxCall>& inputBoxes() const { return inputBoxes_; }
  const std::vector<Text>& messages() const { return messages_; }
  const std::vector<WriteFailure>& writeFailures() const { return writeFailures_; }

 private:
  Text appPath_;
  std::deque<NullableText> answers_;
  std::vector<InputBoxCall> inputBoxes_;
  std::vector<Text> messages_;
  std::vector<WriteFailure> writeFailures_;
};

}  // namespace runtimelang::forms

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
    NullableText title, default_text;
  };
  struct WriteFailure {  // also a failed load, or a collision: a file and why
    Text file, reason;
  };

  explicit MemoryRuntime(Text app_path = u"/") : app_path_(std::move(app_path)) {}

  /// Queues the answer of the next input box: a text for OK, std::nullopt for Cancel.
  void AnswerNextInputBox(NullableText answer) { answers_.push_back(std::move(answer)); }

  /// Answers the next queued answer; with none queued, OK on the default answer.
  NullableText InputBox(const Text& prompt, const NullableText& title = std::nullopt,
                        const NullableText& default_text = std::nullopt) override;
  void MsgBox(const Text& text) override { messages_.push_back(text); }
  Text AppPath() override { return app_path_; }
  void WriteFailed(const Text& file, const Text& reason) override {
    write_failures_.push_back({file, reason});
  }

  void LoadFailed(const Text& file, const Text& reason) override {
    load_failures_.push_back({file, reason});
  }
  void KeyCollided(const Text& file, const Text& reason) override {
    collisions_.push_back({file, reason});
  }

  void SetAppPath(Text path) { app_path_ = std::move(path); }
  const std::vector<InputBoxCall>& input_boxes() const { return input_boxes_; }
  const std::vector<Text>& messages() const { return messages_; }
  const std::vector<WriteFailure>& write_failures() const { return write_failures_; }
  const std::vector<WriteFailure>& load_failures() const { return load_failures_; }
  const std::vector<WriteFailure>& collisions() const { return collisions_; }

 private:
  Text app_path_;
  std::deque<NullableText> answers_;
  std::vector<InputBoxCall> input_boxes_;
  std::vector<Text> messages_;
  std::vector<WriteFailure> write_failures_;
  std::vector<WriteFailure> load_failures_;
  std::vector<WriteFailure> collisions_;
};

}  // namespace runtimelang::forms

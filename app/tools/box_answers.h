#pragma once
// Answers the input and message boxes that the program opens while the tour drives
// it, in order: each input box gets its text typed in and OK, each message box OK.
// A box with no answer left is closed with Cancel and counted as unexpected.

#include <QString>
#include <QTimer>
#include <deque>
#include <optional>

namespace runtimelang::demo::tour {

class BoxAnswers {
 public:
  BoxAnswers();

  /// The next input box gets `text`.
  BoxAnswers& Type(const QString& text);
  /// The next box is accepted as it is offered.
  BoxAnswers& Accept();

  /// Whether every box had its answer and every answer its box.
  bool AllAnswered() const { return unexpected_ == 0 && answers_.empty(); }

 private:
  void Poll();

  QTimer timer_;
  std::deque<std::optional<QString>> answers_;  // none: accept as offered
  int unexpected_ = 0;
};

}  // namespace runtimelang::demo::tour

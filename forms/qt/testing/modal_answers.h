#pragma once
// Answers the modal windows that the code under test opens, one answer each, in order.
// A short timer looks for the active modal window, runs the next answer on it, and
// then closes it if the answer left it open, so that a failing check never leaves a
// box waiting for input. A modal window with no answer left is closed and reported.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

namespace runtimelang::forms::qt::testing {

class ModalAnswers {
 public:
  using Answer = std::function<void(QWidget* modal)>;

  /// What a box showed when it was answered.
  struct Seen {
    QString title;
    QString text;           // the message, or the prompt of an input box
    QString default_text;   // the input box's answer as offered
    bool has_icon = false;  // a message box's icon
    int buttons = 0;        // a message box's buttons
  };

  ModalAnswers();
  ~ModalAnswers();

  ModalAnswers& Then(Answer answer);

  const std::vector<Seen>& seen() const { return seen_; }
  /// Answers still waiting for their window.
  std::size_t pending() const { return answers_.size(); }

 private:
  void Poll();

  QTimer timer_;
  std::deque<Answer> answers_;
  std::vector<Seen> seen_;
  QPointer<QWidget> last_;
};

// Answers for input and message boxes.
/// Replaces the text of the input box with `text`, one key at a time, and presses OK.
ModalAnswers::Answer Type(const QString& text);
/// Empties the input box's field and presses OK.
ModalAnswers::Answer EmptyAndOk();
/// Presses OK as the box stands.
ModalAnswers::Answer PressOk();
/// Presses Cancel.
ModalAnswers::Answer PressCancel();

/// Types `text` into `widget` one key event per character: QTest::keyClicks cannot
/// send characters outside Latin-1.
void TypeInto(QWidget* widget, const QString& text);

}  // namespace runtimelang::forms::qt::testing

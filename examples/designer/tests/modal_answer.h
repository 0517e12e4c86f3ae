#pragma once
// Answers the input boxes that the program opens, in order: each gets the next text
// and OK. A short timer looks for them, since a modal box blocks the test's own code.

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class InputBoxAnswers {
 public:
  explicit InputBoxAnswers(QStringList answers);

  /// The prompts of the boxes answered so far.
  const QStringList& prompts() const { return prompts_; }
  /// Answers still waiting for their box.
  qsizetype pending() const { return answers_.size(); }

 private:
  void Poll();

  QStringList answers_;
  QStringList prompts_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

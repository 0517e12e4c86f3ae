/*
 * Closes modal boxes from a 10 ms timer, because the code that opens such a box waits in a nested
 * event loop until it is answered. Type() and Accept() add answers at the back of a queue, and
 * Poll() takes one from the front for each visible input or message box. The answers therefore
 * have to be queued in the order in which the boxes open.
 */
#include "app/tools/box_answers.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

namespace runtimelang::demo::tour {

BoxAnswers::BoxAnswers() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

BoxAnswers& BoxAnswers::Type(const QString& text) {
  answers_.emplace_back(text);
  return *this;
}

BoxAnswers& BoxAnswers::Accept() {
  answers_.emplace_back(std::nullopt);
  return *this;
}

void BoxAnswers::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  auto* input = qobject_cast<QInputDialog*>(modal);
  auto* message = qobject_cast<QMessageBox*>(modal);
  // A modal window of another kind is left open and uses up no answer.
  if ((input == nullptr && message == nullptr) || !modal->isVisible()) return;
  if (answers_.empty()) {
    ++unexpected_;
    std::fprintf(stderr, "tour: unexpected box \"%s\"\n", qPrintable(modal->windowTitle()));
    input != nullptr ? input->reject() : message->reject();
    return;
  }
  // Copied and removed before the box is closed, so the queue already stands at the next answer
  // when accept() runs.
  const std::optional<QString> answer = answers_.front();
  answers_.pop_front();
  if (input != nullptr) {
    if (answer) input->setTextValue(*answer);
    input->accept();
  } else {
    message->accept();
  }
}

}  // namespace runtimelang::demo::tour

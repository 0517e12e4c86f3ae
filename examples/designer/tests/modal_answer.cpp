#include "modal_answer.h"

#include <QApplication>
#include <QInputDialog>

namespace {

constexpr int kPollMilliseconds = 10;

}  // namespace

InputBoxAnswers::InputBoxAnswers(QStringList answers) : answers_(std::move(answers)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(kPollMilliseconds);
}

void InputBoxAnswers::Poll() {
  auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
  if (box == nullptr || box == last_) return;  // none yet, or the last one still closing
  last_ = box;
  prompts_.append(box->labelText());
  if (answers_.isEmpty()) {
    box->reject();  // unexpected: Cancel, so that the test goes on and fails
    return;
  }
  box->setTextValue(answers_.takeFirst());
  box->accept();
}

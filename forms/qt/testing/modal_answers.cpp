/*
 * Answers modal windows in tests, where exec would otherwise block for good. A timer keeps firing
 * inside the dialog's own event loop; on each tick Poll looks for a new modal window, records what
 * it shows and runs the next queued answer on it. Answers are used in the order Then added them,
 * one per window. The functions at the end build the usual answers from key events and button
 * clicks.
 */
#include "forms/qt/testing/modal_answers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace runtimelang::forms::qt::testing {
namespace {

QPushButton* ButtonOf(QWidget* modal, QDialogButtonBox::StandardButton which) {
  if (auto* box = modal->findChild<QDialogButtonBox*>()) return box->button(which);
  return nullptr;
}

// The assertion leaves only this function; Poll then closes the window that is still open.
void Press(QWidget* modal, QDialogButtonBox::StandardButton which) {
  QPushButton* button = ButtonOf(modal, which);
  ASSERT_NE(button, nullptr) << "the modal window has no such button";
  button->click();
}

}  // namespace

ModalAnswers::ModalAnswers() {
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

ModalAnswers::~ModalAnswers() {
  timer_.stop();
  // An answer left over means that a window the test counted on never came, which fails the test.
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " modal window(s) expected but never shown";
}

ModalAnswers& ModalAnswers::Then(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

void ModalAnswers::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  // The timer finds the same window again on later ticks; `last_` keeps it from being recorded and
  // answered twice.
  if (modal == nullptr || modal == last_ || !modal->isVisible()) return;
  last_ = modal;

  Seen seen{.title = modal->windowTitle()};
  if (auto* input = qobject_cast<QInputDialog*>(modal)) {
    seen.text = input->labelText();
    seen.default_text = input->textValue();
  } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
    seen.text = message->text();
    seen.has_icon = message->icon() != QMessageBox::NoIcon;
    seen.buttons = static_cast<int>(message->standardButtons());
  }
  seen_.push_back(seen);

  // The answer may destroy the window, which sets the guard to null.
  QPointer<QWidget> guard = modal;
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected modal window \"" << qPrintable(seen.title)
                  << "\": " << qPrintable(seen.text);
  } else {
    Answer answer = std::move(answers_.front());
    // Taken off the queue before it runs, so each answer serves one window.
    answers_.pop_front();
    answer(modal);
  }
  // A window left open by its answer, or one nobody expected, is closed so that exec can return
  // and the test go on.
  if (guard && guard->isVisible()) guard->close();
}

void TypeInto(QWidget* widget, const QString& text) {
  // Events go straight to the widget, without need of focus. "ab" makes four events; a character
  // outside the BMP arrives as two halves, each with its own press and release.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

ModalAnswers::Answer Type(const QString& text) {
  // The text is captured by value because the answer runs later, from Poll. Selecting all and
  // erasing first removes the default text, so an empty `text` leaves the field empty.
  return [text](QWidget* modal) {
    auto* field = modal->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr) << "no input field";
    field->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field, &erase);
    TypeInto(field, text);
    Press(modal, QDialogButtonBox::Ok);
  };
}

ModalAnswers::Answer EmptyAndOk() { return Type(QString()); }

ModalAnswers::Answer PressOk() {
  return [](QWidget* modal) {
    if (auto* message = qobject_cast<QMessageBox*>(modal)) {
      message->button(QMessageBox::Ok)->click();
    } else {
      Press(modal, QDialogButtonBox::Ok);
    }
  };
}

ModalAnswers::Answer PressCancel() {
  return [](QWidget* modal) { Press(modal, QDialogButtonBox::Cancel); };
}

}  // namespace runtimelang::forms::qt::testing

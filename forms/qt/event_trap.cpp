/*
 * Makes a handler that runs a call and shows an exception leaving it as a modal warning, returning
 * once that is dismissed.
 */
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include <runtimelang/qt/event_trap.h>

namespace runtimelang::forms::qt {

EventTrap ShowErrors() {
  return [](const std::function<void()>& call) {
    QString message;
    try {
      call();
      return;
    } catch (const std::exception& error) {
      message = QString::fromUtf8(error.what());
    } catch (...) {
      message = QStringLiteral("Unknown error");
    }
    // With neither a modal widget nor an active window, the box gets no parent.
    QWidget* over = QApplication::activeModalWidget();
    if (over == nullptr) over = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, over);
    // Qt would otherwise guess the format and render a message that looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };
}

}  // namespace runtimelang::forms::qt

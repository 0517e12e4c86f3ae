/*
 * Shows the runtime's boxes with Qt dialogs and passes file failures to the program's callbacks.
 * Each box blocks its caller in exec, whose own event loop keeps timers and other events running
 * meanwhile.
 */
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "forms/qt/qt_text.h"
#include <runtimelang/qt/qt_runtime.h>

namespace runtimelang::forms::qt {
namespace {

// An open modal window comes first, so a box raised from a dialog lies over that dialog. With no
// active window the result is null and the box has no parent.
QWidget* WindowInUse() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

// The runtime's texts break lines with CR LF; Qt shows a lone LF.
QString Lines(const Text& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

}  // namespace

NullableText QtRuntime::InputBox(const Text& prompt, const NullableText& title,
                                 const NullableText& default_text) {
  QInputDialog box(WindowInUse());
  box.setInputMode(QInputDialog::TextInput);
  box.setWindowTitle(ToQString(title.value_or(title_)));
  box.setLabelText(Lines(prompt));
  box.setTextValue(ToQString(default_text.value_or(Text())));
  // Cancel gives no value, while OK on an empty field gives an empty text, so callers can tell
  // them apart.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return FromQString(box.textValue());
}

void QtRuntime::MsgBox(const Text& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(title_), Lines(text), QMessageBox::Ok,
                  WindowInUse());
  // Without this Qt guesses the format, and a text with "<b>" in it could be shown as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtRuntime::WriteFailed(const Text& file, const Text& reason) {
  // Calling an empty std::function would throw, hence the test.
  if (write_failed_) write_failed_(file, reason);
}

void QtRuntime::LoadFailed(const Text& file, const Text& reason) {
  if (load_failed_) load_failed_(file, reason);
}

}  // namespace runtimelang::forms::qt

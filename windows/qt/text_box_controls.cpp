/*
 * Builds the two text boxes from their layout entries and translates line ends between the runtime
 * and Qt. Text goes in through SetText and comes out through text(), with CR LF outside and LF
 * inside the multi-line widget.
 */
#include "windows/qt/text_box_controls.h"

#include <QScrollBar>

#include "forms/qt/qt_text.h"

namespace runtimelang::forms::qt {
LineEditControl::LineEditControl(const ControlLayout& layout, QWidget* parent)
    : WidgetControl(new QLineEdit(parent)), edit_(static_cast<QLineEdit*>(object())) {
  Place(edit_, layout);
  edit_->setReadOnly((layout.flags & kLocked) != 0);
  edit_->setText(ToQString(layout.text));
  edit_->setCursorPosition(0);
}

PlainTextControl::PlainTextControl(const ControlLayout& layout, QWidget* parent)
    : WidgetControl(new QPlainTextEdit(parent)), edit_(static_cast<QPlainTextEdit*>(object())) {
  Place(edit_, layout);
  edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setVerticalScrollBarPolicy((layout.flags & kVScroll) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
  if (layout.flags & kLocked) {
    edit_->setReadOnly(true);
    // Set after setReadOnly, which resets these flags itself, so that a locked box keeps keyboard
    // selection.
    edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  edit_->setFocusPolicy(Qt::StrongFocus);
  SetText(ToQString(layout.text));
}

QString PlainTextControl::text() const {
  QString text = edit_->toPlainText();
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

void PlainTextControl::SetText(const QString& text) {
  QString lines = text;
  // CR LF must be replaced before the lone CR; the other way round, "a\r\nb" would gain an empty
  // line.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  edit_->setPlainText(lines);
  edit_->verticalScrollBar()->setValue(0);
}

}  // namespace runtimelang::forms::qt

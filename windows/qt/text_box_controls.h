#pragma once
// Text boxes: one line (QLineEdit), or several lines that wrap at the box's width
// (QPlainTextEdit). A multi-line Text keeps the runtime's CR LF line ends.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "windows/form_layout.h"
#include "windows/qt/qt_control.h"

namespace runtimelang::forms::qt {

class LineEditControl final : public WidgetControl {
 public:
  LineEditControl(const ControlLayout& layout, QWidget* parent);

 protected:
  QString text() const override { return edit_->text(); }
  void SetText(const QString& text) override { edit_->setText(text); }

 private:
  QLineEdit* edit_;
};

class PlainTextControl final : public WidgetControl {
 public:
  PlainTextControl(const ControlLayout& layout, QWidget* parent);

 protected:
  QString text() const override;
  void SetText(const QString& text) override;

 private:
  QPlainTextEdit* edit_;
};

}  // namespace runtimelang::forms::qt

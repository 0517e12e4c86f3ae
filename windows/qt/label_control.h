#pragma once
// A label: a caption that may size itself to its text, keeping its left and top edges,
// and that reports the mouse (moves too, with no button pressed) to its window.

#include <QLabel>

#include "windows/form_layout.h"
#include "windows/qt/event_sink.h"
#include "windows/qt/qt_control.h"

namespace runtimelang::forms::qt {

class LabelControl final : public WidgetControl {
 public:
  LabelControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink);

  void SetFontBold(bool bold) override;
  void Settle() override { Fit(); }
  QLabel* label() const { return label_; }

 protected:
  QString text() const override { return label_->text(); }
  void SetText(const QString& text) override;

 private:
  void Fit();

  QLabel* label_;
  bool auto_size_;
};

}  // namespace runtimelang::forms::qt

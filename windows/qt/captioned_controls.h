#pragma once
// Controls whose text is their caption and that report a click: the command button and
// the check box; and the frame, whose caption is its title and which holds controls.

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>

#include "windows/form_layout.h"
#include "windows/qt/event_sink.h"
#include "windows/qt/qt_control.h"

namespace runtimelang::forms::qt {

class ButtonControl final : public WidgetControl {
 public:
  /// A command button, or a check box that starts cleared.
  ButtonControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink);
  QAbstractButton* button() const { return button_; }

 protected:
  QString text() const override { return button_->text(); }
  void SetText(const QString& text) override { button_->setText(text); }

 private:
  QAbstractButton* button_;
};

class FrameControl final : public WidgetControl {
 public:
  FrameControl(const ControlLayout& layout, QWidget* parent);
  QGroupBox* frame() const { return frame_; }

 protected:
  QString text() const override { return frame_->title(); }
  void SetText(const QString& text) override { frame_->setTitle(text); }

 private:
  QGroupBox* frame_;
};

}  // namespace runtimelang::forms::qt

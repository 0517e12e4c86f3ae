#include "windows/qt/captioned_controls.h"

#include <QCheckBox>

#include "forms/qt/qt_text.h"

namespace runtimelang::forms::qt {
namespace {

QAbstractButton* MakeButton(ControlKind kind, QWidget* parent) {
  if (kind == ControlKind::CheckBox) return new QCheckBox(parent);
  auto* button = new QPushButton(parent);
  // Enter presses the default button, or the button that has the focus; the dialog
  // decides which, so no button takes over the default by holding the focus.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ButtonControl::ButtonControl(const ControlLayout& layout, int index, QWidget* parent,
                             EventSink& sink)
    : WidgetControl(MakeButton(layout.kind, parent)),
      button_(static_cast<QAbstractButton*>(object())) {
  Place(button_, layout);
  button_->setText(ToQString(layout.text));
  if (auto* push = qobject_cast<QPushButton*>(button_); push && (layout.flags & kDefault)) {
    push->setDefault(true);
  }
  QObject::connect(button_, &QAbstractButton::clicked,
                   [&sink, index] { sink.Fire(index, Event::Click); });
}

FrameControl::FrameControl(const ControlLayout& layout, QWidget* parent)
    : WidgetControl(new QGroupBox(parent)), frame_(static_cast<QGroupBox*>(object())) {
  Place(frame_, layout);
  frame_->setTitle(ToQString(layout.text));
}

}  // namespace runtimelang::forms::qt

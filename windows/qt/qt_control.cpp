/*
 * Holds what the widget controls share: geometry, tooltip, colour and font. Get and Let send the
 * tooltip to the widget and anything else to the derived class's text() and SetText.
 */
#include "windows/qt/qt_control.h"

#include <QApplication>
#include <QPalette>

#include "forms/qt/qt_text.h"
#include "windows/qt/twips.h"

namespace runtimelang::forms::qt {

// A system colour is looked up at the time of the call, so a control coloured with it keeps that
// value when the palette changes later.
QColor Resolve(Color color) {
  switch (color.system) {
    case Color::System::ButtonFace:
      return QApplication::palette().color(QPalette::Button);
    case Color::System::WindowText:
      return QApplication::palette().color(QPalette::WindowText);
    case Color::System::None:
      break;
  }
  return QColor(color.red, color.green, color.blue);
}

void Place(QWidget* widget, const ControlLayout& layout) {
  widget->setGeometry(Pixels(layout.left), Pixels(layout.top), Pixels(layout.width),
                      Pixels(layout.height));
  widget->setToolTip(ToQString(layout.tool_tip));
  if (layout.flags & kDisabled) widget->setEnabled(false);
}

void WidgetControl::Get(Property property, Text& value) {
  AssignQString(value, property == Property::ToolTipText ? widget_->toolTip() : text());
}

void WidgetControl::Let(Property property, const Text& value) {
  if (property == Property::ToolTipText) {
    widget_->setToolTip(ToQString(value));
  } else {
    SetText(ToQString(value));
  }
}

void WidgetControl::SetBackColor(Color color) {
  QPalette palette = widget_->palette();
  // The role differs by widget, so the widget is asked which one it paints its background with.
  palette.setColor(widget_->backgroundRole(), Resolve(color));
  widget_->setPalette(palette);
  // A plain label, for one, paints no background of its own, and the colour would not show.
  widget_->setAutoFillBackground(true);
}

void WidgetControl::SetFontBold(bool bold) {
  QFont font = widget_->font();
  font.setBold(bold);
  widget_->setFont(font);
}

}  // namespace runtimelang::forms::qt

#pragma once
// The Qt side of one control: a widget (or a menu action) and its texts. Each kind
// has one text that the runtime reads and writes, its Caption or its Text, so a
// control realises that one pair; tooltip and looks are the widget's.

#include <QObject>
#include <QString>
#include <QWidget>

#include "windows/form_layout.h"
#include "windows/window_host.h"

namespace runtimelang::forms::qt {

class QtControl : public ControlHost {
 public:
  /// The widget or action that shows the control.
  virtual QObject* object() const = 0;
  /// Called once the whole window is built: labels size themselves then.
  virtual void Settle() {}
  void AddItem(const Text&) override {}
};

class WidgetControl : public QtControl {
 public:
  explicit WidgetControl(QWidget* widget) : widget_(widget) {}

  void Get(Property property, Text& value) override;
  void Let(Property property, const Text& value) override;
  void SetBackColor(Color color) override;
  void SetFontBold(bool bold) override;
  QObject* object() const override { return widget_; }

 protected:
  /// The control's Caption or Text, whichever its kind has.
  virtual QString text() const = 0;
  virtual void SetText(const QString& text) = 0;

 private:
  QWidget* widget_;
};

/// The colour `color` stands for on this system.
QColor Resolve(Color color);

/// Puts `widget` where `layout` says, with its tooltip, enabled or not.
void Place(QWidget* widget, const ControlLayout& layout);

}  // namespace runtimelang::forms::qt

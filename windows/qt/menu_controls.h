#pragma once
// Menus on the menu bar and their items. A separator is an item whose caption is "-":
// drawn as a line, never chosen; another caption makes it an ordinary item again.

#include <QAction>
#include <QMenu>

#include "windows/form_layout.h"
#include "windows/qt/event_sink.h"
#include "windows/qt/qt_control.h"

namespace runtimelang::forms::qt {

class MenuControl final : public QtControl {
 public:
  MenuControl(QMenu* menu, int index, EventSink& sink);

  void Get(Property property, Text& value) override;
  void Let(Property property, const Text& value) override;
  void SetBackColor(Color) override {}
  void SetFontBold(bool) override {}
  QObject* object() const override { return menu_; }

 private:
  QMenu* menu_;
};

class MenuItemControl final : public QtControl {
 public:
  MenuItemControl(const ControlLayout& layout, QMenu* menu, int index, EventSink& sink);

  void Get(Property property, Text& value) override;
  void Let(Property property, const Text& value) override;
  void SetBackColor(Color) override {}
  void SetFontBold(bool) override {}
  QObject* object() const override { return action_; }

 private:
  void SetCaption(const Text& caption);

  QAction* action_;
  Text caption_;
};

}  // namespace runtimelang::forms::qt

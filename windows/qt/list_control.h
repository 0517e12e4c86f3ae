#pragma once
// A list box: its Text is the chosen entry, empty while none is chosen; adding entries
// chooses none. A Text that is no entry cannot be set.

#include <QListWidget>

#include "windows/form_layout.h"
#include "windows/qt/event_sink.h"
#include "windows/qt/qt_control.h"

namespace runtimelang::forms::qt {

class ListControl final : public WidgetControl {
 public:
  ListControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink);

  void AddItem(const Text& item) override;

 protected:
  QString text() const override;
  void SetText(const QString& text) override;

 private:
  QListWidget* list_;
};

}  // namespace runtimelang::forms::qt

#pragma once
// A pick-only drop-down list. Its Text is the chosen entry, empty while none is chosen;
// adding entries chooses none. A Text that is no entry cannot be set.

#include <QComboBox>

#include "windows/form_layout.h"
#include "windows/qt/event_sink.h"
#include "windows/qt/qt_control.h"

namespace runtimelang::forms::qt {

class ComboControl final : public WidgetControl {
 public:
  ComboControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink);

  void AddItem(const Text& item) override;
  QComboBox* combo() const { return combo_; }

 protected:
  QString text() const override;
  void SetText(const QString& text) override;

 private:
  QComboBox* combo_;
};

}  // namespace runtimelang::forms::qt

#include "windows/qt/combo_control.h"

#include "forms/qt/qt_text.h"
#include "forms/qt/widget_properties.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {

ComboControl::ComboControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink)
    : WidgetControl(new QComboBox(parent)), combo_(static_cast<QComboBox*>(object())) {
  Place(combo_, layout);
  combo_->setEditable(false);
  for (const Text& item : layout.items) AddItem(item);
  QObject::connect(combo_, &QComboBox::activated,
                   [&sink, index] { sink.Fire(index, Event::Click); });
}

void ComboControl::AddItem(const Text& item) { AddListItem(*combo_, ToQString(item)); }

}  // namespace runtimelang::forms::qt

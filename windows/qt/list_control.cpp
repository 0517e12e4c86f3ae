#include "windows/qt/list_control.h"

#include "forms/qt/qt_text.h"
#include "forms/qt/widget_properties.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {

ListControl::ListControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink)
    : WidgetControl(new QListWidget(parent)), list_(static_cast<QListWidget*>(object())) {
  Place(list_, layout);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const Text& item : layout.items) AddItem(item);
  QObject::connect(list_, &QListWidget::itemClicked,
                   [&sink, index] { sink.Fire(index, Event::Click); });
}

void ListControl::AddItem(const Text& item) { AddListItem(*list_, ToQString(item)); }

}  // namespace runtimelang::forms::qt

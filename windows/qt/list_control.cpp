/*
 * Fills a list box from its layout row and maps the control's Text onto the selected item.
 */
#include "windows/qt/list_control.h"

#include "forms/qt/qt_text.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {

ListControl::ListControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink)
    : WidgetControl(new QListWidget(parent)), list_(static_cast<QListWidget*>(object())) {
  Place(list_, layout);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const Text& item : layout.items) AddItem(item);
  // itemClicked comes from the mouse, so neither SetText nor the arrow keys fire a Click.
  QObject::connect(list_, &QListWidget::itemClicked,
                   [&sink, index] { sink.Fire(index, Event::Click); });
}

void ListControl::AddItem(const Text& item) { list_->addItem(ToQString(item)); }

QString ListControl::text() const {
  // An item can be current without being selected, so both are checked before its text counts as
  // chosen.
  const QListWidgetItem* chosen = list_->currentItem();
  return chosen != nullptr && chosen->isSelected() ? chosen->text() : QString();
}

void ListControl::SetText(const QString& text) {
  const auto found = list_->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found.isEmpty()) throw RuntimeError(383, "'Text' property is read-only");
  // Also selects the item, which text() needs to read it back; of equal entries the first is
  // taken.
  list_->setCurrentItem(found.front());
}

}  // namespace runtimelang::forms::qt

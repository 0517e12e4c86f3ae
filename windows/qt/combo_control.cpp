/*
 * Fills a drop-down list from its layout row and maps the control's Text onto the list's current
 * index, where -1 means none chosen.
 */
#include "windows/qt/combo_control.h"

#include "forms/qt/qt_text.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {

ComboControl::ComboControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink)
    : WidgetControl(new QComboBox(parent)), combo_(static_cast<QComboBox*>(object())) {
  Place(combo_, layout);
  combo_->setEditable(false);
  for (const Text& item : layout.items) AddItem(item);
  // activated comes from the user's pick, not from setCurrentIndex, so setting Text fires no
  // Click.
  QObject::connect(combo_, &QComboBox::activated,
                   [&sink, index] { sink.Fire(index, Event::Click); });
}

void ComboControl::AddItem(const Text& item) {
  const bool none_chosen = combo_->currentIndex() < 0;
  combo_->addItem(ToQString(item));
  if (none_chosen) combo_->setCurrentIndex(-1);  // a pick-only list would choose its first entry
}

QString ComboControl::text() const {
  return combo_->currentIndex() < 0 ? QString() : combo_->currentText();
}

void ComboControl::SetText(const QString& text) {
  const int found = combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Empty text is looked up like any other: it throws unless an entry is empty.
  if (found < 0) throw RuntimeError(383, "'Text' property is read-only");
  combo_->setCurrentIndex(found);
}

}  // namespace runtimelang::forms::qt

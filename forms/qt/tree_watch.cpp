#include "forms/qt/tree_watch.h"

#include <QEvent>

namespace runtimelang::forms::qt {

bool TreeWatch::Changed() const {
  if (changed_) return true;
  for (const Pages& watched : stacks_) {
    const QStackedWidget* stack = watched.stack.data();
    if (stack == nullptr || stack->count() != static_cast<int>(watched.pages.size())) return true;
    for (int i = 0; i < stack->count(); ++i) {
      if (stack->widget(i) != watched.pages[static_cast<std::size_t>(i)]) return true;
    }
  }
  return false;
}

void TreeWatch::Restart() {
  changed_ = true;
  stacks_.clear();
}

void TreeWatch::Watch(QObject& object) {
  object.installEventFilter(this);  // once: a second installation replaces the first
  connect(&object, &QObject::objectNameChanged, this, &TreeWatch::Touch, Qt::UniqueConnection);
}

void TreeWatch::WatchPages(QStackedWidget& stack) {
  Pages& watched = stacks_.emplace_back();
  watched.stack = &stack;
  for (int i = 0; i < stack.count(); ++i) watched.pages.push_back(stack.widget(i));
}

bool TreeWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ChildPolished:
    case QEvent::ZOrderChange:  // raise() and lower() reorder the parent's children
    case QEvent::ParentChange:  // also sent when a widget becomes a window or stops being one
      changed_ = true;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace runtimelang::forms::qt

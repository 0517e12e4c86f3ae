/*
 * Keeps a flag that a walked object tree has changed, set by an event filter and the name signal.
 * A walk calls Restart, then Watch and WatchPages for what it visits, then Recorded, which clears
 * the flag. Changed adds what raises no flag: actions among newly added objects, and the pages of
 * stacks.
 */
#include "forms/qt/tree_watch.h"

#include <QAction>
#include <QEvent>

namespace runtimelang::forms::qt {

namespace {

// Searches descendants of every depth too, since an action may arrive inside a plain QObject.
bool HoldsActions(const QObject& object) {
  return qobject_cast<const QAction*>(&object) != nullptr ||
         object.findChild<QAction*>() != nullptr;
}

}  // namespace

bool TreeWatch::Changed() const {
  if (changed_) return true;
  for (const QPointer<QObject>& added : added_) {
    if (!added.isNull() && HoldsActions(*added)) return true;
  }
  for (const Pages& watched : stacks_) {
    const QStackedWidget* stack = watched.stack.data();
    // A deleted stack reads as null here and counts as a change.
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
  walked_.clear();
  added_.clear();
}

void TreeWatch::Watch(QObject& object) {
  object.installEventFilter(this);  // once: a second installation replaces the first
  walked_.insert(&object);
  // Restart leaves filters and connections in place, so a later walk may meet the same object
  // again.
  connect(&object, &QObject::objectNameChanged, this, &TreeWatch::Touch, Qt::UniqueConnection);
}

void TreeWatch::WatchPages(QStackedWidget& stack) {
  Pages& watched = stacks_.emplace_back();
  watched.stack = &stack;
  for (int i = 0; i < stack.count(); ++i) watched.pages.push_back(stack.widget(i));
}

bool TreeWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) {
        changed_ = true;
      } else {
        // From 64 entries on, dead ones are dropped before each addition, so short-lived children
        // do not pile up.
        if (added_.size() >= 64) {
          std::erase_if(added_, [](const QPointer<QObject>& added) { return added.isNull(); });
        }
        added_.emplace_back(child);
      }
      break;
    }
    case QEvent::ChildRemoved: {
      const QObject* child = static_cast<QChildEvent*>(event)->child();
      // A widget being deleted is no widget any more when its parent hears of it.
      if (child->isWidgetType() || walked_.count(child) != 0) changed_ = true;
      break;
    }
    case QEvent::ChildPolished:
    case QEvent::ZOrderChange:  // raise() and lower() reorder the parent's children
    case QEvent::ParentChange:  // also sent when a widget becomes a window or stops being one
      changed_ = true;
      break;
    default:
      break;
  }
  // The base class answers false, so the event still reaches its object.
  return QObject::eventFilter(watched, event);
}

}  // namespace runtimelang::forms::qt

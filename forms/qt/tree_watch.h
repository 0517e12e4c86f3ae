#pragma once
// Whether the tree of objects below an adopted window may have changed since it was last
// walked: objects made, deleted, moved to another parent, raised or lowered, made a
// window or no longer one, renamed, and pages of a stack moved, taken out or put in.
// Walking a window of thousands of widgets takes longer than setting their texts, and
// between two changes of language the tree mostly stays as it was. Children that are
// neither widgets nor actions (the animations Qt adds and removes by itself after an
// event-loop turn) change nothing the walk finds.

#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <unordered_set>
#include <vector>

namespace runtimelang::forms::qt {

class TreeWatch final : public QObject {
 public:
  /// True until the first walk has been recorded.
  bool Changed() const;

  /// Forgets what was watched: a new walk begins.
  void Restart();
  /// Watches one object the walk visits: its children, its place and its name.
  void Watch(QObject& object);
  /// Watches the order of a stack's pages, which changes without an event.
  void WatchPages(QStackedWidget& stack);
  /// The walk is complete: from now on only a change shows as one.
  void Recorded() { changed_ = false; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Pages {
    QPointer<QStackedWidget> stack;
    std::vector<QWidget*> pages;  // compared only, never followed
  };

  void Touch() { changed_ = true; }

  bool changed_ = true;
  std::vector<Pages> stacks_;
  std::unordered_set<const QObject*> walked_;  // compared only, never followed
  // Objects other than widgets added since the walk: they are still being made when
  // their parent hears of them, so what they are is asked when a walk is due.
  std::vector<QPointer<QObject>> added_;
};

}  // namespace runtimelang::forms::qt

#pragma once
// Whether the tree of objects below an adopted window may have changed since it was last
// walked: objects made, deleted, moved to another parent, raised or lowered, made a
// window or no longer one, renamed, and pages of a stack moved, taken out or put in.
// Walking a window of thousands of widgets takes longer than setting their texts, and
// between two changes of language the tree mostly stays as it was.

#include <QObject>
#include <QPointer>
#include <QStackedWidget>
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
};

}  // namespace runtimelang::forms::qt

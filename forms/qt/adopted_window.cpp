#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "forms/qt/adopted_control.h"
#include "forms/qt/qt_text.h"
#include "forms/qt/tree_watch.h"
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {
namespace {

// Names that Qt gives the parts it makes inside its own widgets (the tab bar of a tab
// widget, the buttons of a dock widget): no text of the application's.
bool IsQtsOwnName(const QString& name) { return name.startsWith(QLatin1String("qt_")); }

// A window of its own below the adopted one, such as a dialog made with it as parent.
// Menus, and dock widgets and tool bars while they float, are windows too, but belong
// to the window they sit in.
bool IsSeparateWindow(const QWidget& widget) {
  return widget.isWindow() && qobject_cast<const QMenu*>(&widget) == nullptr &&
         qobject_cast<const QDockWidget*>(&widget) == nullptr &&
         qobject_cast<const QToolBar*>(&widget) == nullptr;
}

// The menu stands for its own action: the title is the action's text.
bool IsMenusOwnAction(QAction& action) {
  const QMenu* menu = action.menu<QMenu*>();
  return menu != nullptr && menu->menuAction() == &action;
}

// The QTabWidget or QToolBox whose page `widget` is. Both hold their pages inside parts
// of their own, a level or two down.
QWidget* PageContainer(QWidget& widget) {
  QWidget* parent = widget.parentWidget();
  if (parent == nullptr || !IsQtsOwnName(parent->objectName())) return nullptr;
  QWidget* ancestor = parent;
  for (int level = 0; ancestor != nullptr && level < 3; ++level) {
    if (auto* tabs = qobject_cast<QTabWidget*>(ancestor)) {
      return tabs->indexOf(&widget) >= 0 ? tabs : nullptr;
    }
    if (auto* box = qobject_cast<QToolBox*>(ancestor)) {
      return box->indexOf(&widget) >= 0 ? box : nullptr;
    }
    ancestor = ancestor->parentWidget();
  }
  return nullptr;
}

}  // namespace

class AdoptedWindow::Collection final : public ControlCollection {
 public:
  explicit Collection(QWidget& window)
      : window_(&window),
        name_(FromQString(window.objectName())),
        caption_(FromQString(window.windowTitle())) {}

  std::int32_t Count() override { return static_cast<std::int32_t>(controls_.size()); }

  Object& Item(std::int16_t index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= controls_.size()) {
      throw MakeError(kErrSubscript);
    }
    return controls_[static_cast<std::size_t>(index)];
  }

  /// Walks the window as it is now, unless nothing in it has changed since the last walk.
  void Collect() {
    if (window_ != nullptr && !watch_.Changed()) return;
    watch_.Restart();
    found_.clear();
    names_.clear();
    if (window_ != nullptr) {
      watch_.Watch(*window_);
      Visit(*window_);
    }
    controls_.clear();
    controls_.reserve(found_.size());
    for (const Found& found : found_) {
      controls_.emplace_back(found.object, found.kind,
                             TextView(names_).substr(found.name_start, found.name_size),
                             found.container);
    }
    watch_.Recorded();
  }

  QWidget* window() const { return window_; }
  const Text& name() {
    if (window_ != nullptr) AssignQString(name_, window_->objectName());
    return name_;
  }
  const Text& caption() {
    if (window_ != nullptr) AssignQString(caption_, window_->windowTitle());
    return caption_;
  }
  void SetCaption(const Text& caption) {
    if (window_ != nullptr) window_->setWindowTitle(ToQString(caption));
  }

 private:
  struct Found {
    QObject* object;
    AdoptedKind kind;
    QWidget* container;
    std::size_t name_start;
    std::size_t name_size;
  };

  // What the objects of one class are to the walk.
  struct ClassInfo {
    std::optional<AdoptedKind> kind;  // none for objects that are neither widget nor action
    bool descend;                     // false where only Qt's own parts lie below
    bool pages;                       // a QStackedWidget
  };

  void Visit(const QObject& parent) {
    for (QObject* child : parent.children()) VisitOne(*child);
  }

  void VisitOne(QObject& object) {
    watch_.Watch(object);
    if (object.isWidgetType() && IsSeparateWindow(static_cast<QWidget&>(object))) return;
    const ClassInfo info = InfoOf(*object.metaObject());
    if (info.kind) Consider(object, *info.kind);
    if (info.pages) {
      VisitPages(static_cast<QStackedWidget&>(object));
    } else if (info.descend) {
      Visit(object);
    }
  }

  // A stack's children stand in the order of the last raise and lower: a tab widget
  // lowers each page it takes. Its pages go in their own order, which is the .ui file's.
  void VisitPages(QStackedWidget& stack) {
    watch_.WatchPages(stack);
    for (int i = 0; i < stack.count(); ++i) VisitOne(*stack.widget(i));
    for (QObject* child : stack.children()) {
      if (!child->isWidgetType() || stack.indexOf(static_cast<QWidget*>(child)) < 0) {
        VisitOne(*child);
      }
    }
  }

  void Consider(QObject& object, AdoptedKind kind) {
    const QString name = object.objectName();
    if (name.isEmpty() || IsQtsOwnName(name)) return;
    QWidget* container = nullptr;
    if (kind == AdoptedKind::Action && IsMenusOwnAction(static_cast<QAction&>(object))) return;
    if (kind == AdoptedKind::Plain && object.isWidgetType()) {
      container = PageContainer(static_cast<QWidget&>(object));
      if (container != nullptr) kind = AdoptedKind::Page;
    }
    found_.push_back(
        {&object, kind, container, names_.size(), static_cast<std::size_t>(name.size())});
    names_.append(reinterpret_cast<const char16_t*>(name.utf16()),
                  static_cast<std::size_t>(name.size()));
  }

  // Windows hold a few classes many times over: each class is looked up once.
  ClassInfo InfoOf(const QMetaObject& meta) {
    for (const auto& [known, info] : classes_) {
      if (known == &meta) return info;
    }
    ClassInfo info{std::nullopt, true, meta.inherits(&QStackedWidget::staticMetaObject)};
    if (meta.inherits(&QWidget::staticMetaObject) || meta.inherits(&QAction::staticMetaObject)) {
      info.kind = KindOfClass(meta);
    }
    // A tab bar's scroll buttons carry names of Qt's that lack the "qt_" mark.
    if (meta.inherits(&QTabBar::staticMetaObject)) info.descend = false;
    classes_.emplace_back(&meta, info);
    return info;
  }

  QPointer<QWidget> window_;
  Text name_;     // as last read: answered once the window is gone
  Text caption_;  // likewise
  std::vector<Found> found_;
  Text names_;  // every control's name, one after another
  std::vector<AdoptedControl> controls_;
  std::vector<std::pair<const QMetaObject*, ClassInfo>> classes_;
  TreeWatch watch_;
};

AdoptedWindow::AdoptedWindow(QWidget& window) : collection_(std::make_unique<Collection>(window)) {}

AdoptedWindow::~AdoptedWindow() = default;

Text AdoptedWindow::Get(TextView property) {
  Text value;
  GetInto(property, value);
  return value;
}

void AdoptedWindow::GetInto(TextView property, Text& value) {
  const auto known = PropertyByName(property);
  if (known == Property::Name) {
    value = collection_->name();
  } else if (known == Property::Caption) {
    value = collection_->caption();
  } else {
    throw MakeError(kErrNotSupported);
  }
}

bool AdoptedWindow::Has(TextView property) {
  const auto known = PropertyByName(property);
  return known == Property::Name || known == Property::Caption;
}

void AdoptedWindow::Let(TextView property, const Text& value) {
  if (PropertyByName(property) != Property::Caption) throw MakeError(kErrNotSupported);
  collection_->SetCaption(value);
}

void AdoptedWindow::Call(TextView, const Text&) { throw MakeError(kErrNotSupported); }

ControlCollection& AdoptedWindow::Controls() {
  collection_->Collect();
  return *collection_;
}

QWidget* AdoptedWindow::widget() const { return collection_->window(); }

}  // namespace runtimelang::forms::qt

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QWidget>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "forms/qt/adopted_control.h"
#include "forms/qt/qt_text.h"
#include "forms/qt/tree_watch.h"
#include "forms/qt/ui_untranslated.h"
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {
namespace {

// Names that Qt gives the parts it makes inside its own widgets (the tab bar of a tab
// widget, the buttons of a dock widget or a wizard, a line edit's clear action): no text
// of the application's.
bool IsQtsOwnName(const QString& name) {
  return name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_")) ||
         name.startsWith(QLatin1String("__qt__"));
}

// The dynamic property that lists the strings of an object kept as they are.
constexpr char kUntranslated[] = "runtimelang_notr";

// The part of a string's key after its object's: "Caption" for the object's own text.
Text PropertyPart(const StringRef& string) {
  Text key;
  AppendKeySuffix(key, string);
  return key.empty() ? Text(u"Caption") : key.substr(1);
}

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

  /// Walks the window as it is now, unless nothing in it has changed since the last walk,
  /// and lists the strings its objects hold now.
  void Collect() {
    if (window_ != nullptr && !read_form_) ReadOwnForm();
    if (window_ == nullptr || watch_.Changed()) Walk();
    controls_.clear();
    keys_.clear();
    // Each key's start in keys_: the views are made once keys_ holds them all.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    if (window_ != nullptr) List(*window_, nullptr, true, spans);
    for (const Found& found : found_) {
      if (!found.guard.isNull()) List(*found.object, found.container, false, spans);
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      controls_[i].SetName(TextView(keys_).substr(spans[i].first, spans[i].second));
    }
  }

  std::vector<AdoptedString> Strings() {
    Collect();
    std::vector<AdoptedString> strings;
    for (AdoptedControl& control : controls_) {
      if (!control.has_caption()) continue;
      strings.push_back({control.object(), control.Get(u"Name"), PropertyPart(control.string())});
    }
    return strings;
  }

  bool ReadUntranslated(QIODevice& ui) {
    std::optional<std::vector<Text>> keys = UntranslatedKeys(ui);
    if (!keys) return false;
    untranslated_.insert(keys->begin(), keys->end());
    return true;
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
    QWidget* container;  // of a page
    // Held so that the entries' own guards, made anew at every collection, share it.
    QPointer<QObject> guard;
  };

  // What the objects of one class are to the walk.
  struct ClassInfo {
    bool control;  // a widget or an action
    bool descend;  // false where only Qt's own parts lie below
    bool pages;    // a QStackedWidget
  };

  void Walk() {
    watch_.Restart();
    found_.clear();
    if (window_ != nullptr) {
      watch_.Watch(*window_);
      Visit(*window_);
    }
    watch_.Recorded();
  }

  // The form the program's resources hold for this window, if any.
  void ReadOwnForm() {
    read_form_ = true;
    QFile ui(QStringLiteral(":/runtimelang/ui/") + window_->objectName() + QStringLiteral(".ui"));
    if (ui.open(QIODevice::ReadOnly)) ReadUntranslated(ui);
  }

  // The control of one object and its further strings, each with its key, unless kept.
  // The window itself is no control, and its caption role (where its class has one) is
  // passed over: its text is the window's title, its Caption.
  void List(QObject& listed, QWidget* container, bool is_window,
            std::vector<std::pair<std::size_t, std::size_t>>& spans) {
    QObject* object = &listed;
    const QString name = object->objectName();
    // Looked up among the dynamic properties only: a lookup by name goes through every
    // property of the class first, for every object of every collection.
    const QStringList kept = object->dynamicPropertyNames().contains(kUntranslated)
                                 ? object->property(kUntranslated).toStringList()
                                 : QStringList();
    object_key_.clear();
    AppendObjectKey(object_key_, name);
    if (kept.contains(QStringLiteral("*"))) {
      if (is_window) return;
      AddKey(spans, nullptr);
      controls_.push_back(AdoptedControl::ForObject(*object, {}, std::nullopt));
      return;
    }
    std::optional<StringRef> caption;
    strings_.clear();
    // Most windows keep nothing: their strings are then not looked up at all.
    const bool keeps = !untranslated_.empty() || !kept.isEmpty();
    Text key;
    ListStrings(*object, container, table_, [&](StringRef&& string) {
      const bool is_caption = string.place == StringPlace::Self && string.role == Role::Caption;
      if (is_window && is_caption) return;
      if (keeps) {
        key = object_key_;
        AppendKeySuffix(key, string);
        if (untranslated_.count(key) != 0 || kept.contains(ToQString(PropertyPart(string)))) {
          return;
        }
      }
      if (is_caption) {
        caption = std::move(string);
      } else {
        strings_.push_back(std::move(string));
      }
    });
    if (!is_window) {
      AddKey(spans, nullptr);
      controls_.push_back(AdoptedControl::ForObject(*object, {}, std::move(caption)));
    }
    for (StringRef& string : strings_) {
      AddKey(spans, &string);
      controls_.push_back(AdoptedControl::ForString(std::move(string), {}));
    }
  }

  // The key of the object listed last, or of one of its strings.
  void AddKey(std::vector<std::pair<std::size_t, std::size_t>>& spans, const StringRef* string) {
    const std::size_t start = keys_.size();
    keys_ += object_key_;
    if (string != nullptr) AppendKeySuffix(keys_, *string);
    spans.emplace_back(start, keys_.size() - start);
  }

  void Visit(const QObject& parent) {
    for (QObject* child : parent.children()) VisitOne(*child);
  }

  void VisitOne(QObject& object) {
    watch_.Watch(object);
    if (object.isWidgetType() && IsSeparateWindow(static_cast<QWidget&>(object))) return;
    const ClassInfo info = InfoOf(*object.metaObject());
    if (info.control) Consider(object);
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

  void Consider(QObject& object) {
    const QString name = object.objectName();
    if (name.isEmpty() || IsQtsOwnName(name)) return;
    QWidget* container = nullptr;
    if (auto* action = qobject_cast<QAction*>(&object)) {
      if (IsMenusOwnAction(*action)) return;
    } else if (!HasCaptionRole(object)) {
      container = PageContainer(static_cast<QWidget&>(object));
    }
    found_.push_back({&object, container, &object});
  }

  // Windows hold a few classes many times over: each class is looked up once.
  ClassInfo InfoOf(const QMetaObject& meta) {
    for (const auto& [known, info] : classes_) {
      if (known == &meta) return info;
    }
    ClassInfo info{
        meta.inherits(&QWidget::staticMetaObject) || meta.inherits(&QAction::staticMetaObject),
        true, meta.inherits(&QStackedWidget::staticMetaObject)};
    // A tab bar's scroll buttons carry names of Qt's that lack the "qt_" mark.
    if (meta.inherits(&QTabBar::staticMetaObject)) info.descend = false;
    classes_.emplace_back(&meta, info);
    return info;
  }

  QPointer<QWidget> window_;
  Text name_;     // as last read: answered once the window is gone
  Text caption_;  // likewise
  std::vector<Found> found_;
  Text keys_;  // every entry's key, one after another
  // Buffers of List, kept from object to object.
  Text object_key_;
  std::vector<StringRef> strings_;
  std::vector<AdoptedControl> controls_;
  std::unordered_set<Text> untranslated_;  // keys the window's form marks notr
  bool read_form_ = false;
  std::vector<std::pair<const QMetaObject*, ClassInfo>> classes_;
  StringTable table_;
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

std::vector<AdoptedString> AdoptedWindow::Strings() { return collection_->Strings(); }

void AdoptedWindow::KeepUntranslated(QObject& object, const QString& property) {
  QStringList kept = object.property(kUntranslated).toStringList();
  if (!kept.contains(property)) kept.append(property);
  object.setProperty(kUntranslated, kept);
}

bool AdoptedWindow::ReadUntranslated(QIODevice& ui) { return collection_->ReadUntranslated(ui); }

}  // namespace runtimelang::forms::qt

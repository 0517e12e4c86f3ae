#include <QAction>
#include <QDir>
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
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "forms/qt/adopted_control.h"
#include "forms/qt/item_order.h"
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

// Where runtimelang_keep_ui_notr puts the forms, each named after its top widget.
constexpr char kFormsDirectory[] = ":/runtimelang/ui";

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

// The window's section: its object name, or for a window given none its class's name,
// so that its entries still have a section of their own rather than none.
QString SectionName(const QWidget& window) {
  const QString name = window.objectName();
  return name.isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : name;
}

}  // namespace

class AdoptedWindow::Collection final : public ControlCollection {
 public:
  explicit Collection(QWidget& window)
      : window_(&window),
        name_(FromQString(SectionName(window))),
        caption_(FromQString(window.windowTitle())) {}

  std::int32_t Count() override { return static_cast<std::int32_t>(controls_.size()); }

  Object& Item(std::int16_t index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= controls_.size()) {
      throw MakeError(kErrSubscript);
    }
    return controls_[static_cast<std::size_t>(index)];
  }

  /// Walks the window as it is now, unless nothing in it has changed since the last walk,
  /// and lists the strings its objects hold now. Where they are the strings listed last
  /// time, as they mostly are between two changes of language, the entries and their keys
  /// stay as they were.
  void Collect() {
    if (window_ != nullptr && !read_form_) ReadOwnForm();
    const bool walk = window_ == nullptr || watch_.Changed();
    if (walk) Walk();
    order_.NextCollection();
    if (!walk && ListedAsBefore()) return;
    controls_.clear();
    keys_.clear();
    // Each key's start in keys_: the views are made once keys_ holds them all.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    EachListed([&](QObject& object, TextView qualifier, std::optional<StringRef>* caption) {
      object_key_.assign(qualifier);
      AppendObjectKey(object_key_, object.objectName());
      if (caption != nullptr) {
        AddKey(spans, nullptr);
        controls_.push_back(AdoptedControl::ForObject(object, {}, std::move(*caption)));
      }
      for (StringRef& string : strings_) {
        AddKey(spans, &string);
        controls_.push_back(AdoptedControl::ForString(std::move(string), {}));
      }
      return true;
    });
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
    std::optional<UntranslatedStrings> strings = UntranslatedKeys(ui);
    if (!strings) return false;
    untranslated_.insert(strings->keys.begin(), strings->keys.end());
    untranslated_items_.insert(untranslated_items_.end(), strings->items.begin(),
                               strings->items.end());
    return true;
  }

  QWidget* window() const { return window_; }
  const Text& name() {
    if (window_ != nullptr) AssignQString(name_, SectionName(*window_));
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
    Text qualifier;  // what its key holds before its name: "pageGeneral/" where it is not alone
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
    QualifyNamesakes();
    ReadInnerForms();
  }

  // The forms in the resources of widgets in the window made from forms of their own (a
  // page set up by a Ui class of its own), by each form's top widget name as for the
  // window's own form. Their notr strings are known by the names the objects have in
  // them.
  void ReadInnerForms() {
    if (!form_files_) {
      form_files_.emplace();
      for (const QString& file :
           QDir(QString::fromLatin1(kFormsDirectory)).entryList(QDir::Files)) {
        form_files_->insert(file);
      }
    }
    if (form_files_->empty()) return;
    for (const Found& found : found_) {
      if (!found.object->isWidgetType()) continue;
      const QString file = found.object->objectName() + QStringLiteral(".ui");
      if (form_files_->count(file) == 0 || !inner_forms_read_.insert(file).second) continue;
      QFile ui(QString::fromLatin1(kFormsDirectory) + u'/' + file);
      if (ui.open(QIODevice::ReadOnly)) ReadUntranslated(ui);
    }
  }

  // Objects of one name in one window, such as the labels of pages made from forms of
  // their own, would share one entry: each such key begins with the names of as many of
  // the object's named ancestors as set it apart, the nearest last ("pageNetwork/label").
  void QualifyNamesakes() {
    std::unordered_map<Text, std::vector<std::size_t>> by_key;
    for (std::size_t i = 0; i < found_.size(); ++i) {
      by_key[FromQString(found_[i].object->objectName())].push_back(i);
    }
    std::vector<std::size_t> pending;
    for (const auto& [key, indices] : by_key) {
      if (indices.size() > 1) pending.insert(pending.end(), indices.begin(), indices.end());
    }
    for (int depth = 1; !pending.empty(); ++depth) {
      by_key.clear();
      for (std::size_t i : pending) {
        Found& found = found_[i];
        found.qualifier = AncestorNames(*found.object, depth);
        by_key[found.qualifier + FromQString(found.object->objectName())].push_back(i);
      }
      const std::vector<std::size_t> last = std::move(pending);
      pending.clear();
      for (std::size_t i : last) {
        const Found& found = found_[i];
        // Where no further ancestor sets them apart, they share their entry as before.
        if (by_key[found.qualifier + FromQString(found.object->objectName())].size() > 1 &&
            AncestorNames(*found.object, depth + 1) != found.qualifier) {
          pending.push_back(i);
        }
      }
    }
  }

  // The names of up to `depth` of the nearest named ancestors of `object` below the
  // window, the outermost first, each followed by "/".
  Text AncestorNames(const QObject& object, int depth) const {
    std::vector<QString> names;
    for (const QObject* parent = object.parent();
         parent != nullptr && parent != window_ && static_cast<int>(names.size()) < depth;
         parent = parent->parent()) {
      const QString name = parent->objectName();
      if (!name.isEmpty() && !IsQtsOwnName(name)) names.push_back(name);
    }
    Text qualifier;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      AppendObjectKey(qualifier, *name);
      qualifier += u'/';
    }
    return qualifier;
  }

  // The form the program's resources hold for this window, if any.
  void ReadOwnForm() {
    read_form_ = true;
    QFile ui(QString::fromLatin1(kFormsDirectory) + u'/' + window_->objectName() +
             QStringLiteral(".ui"));
    if (ui.open(QIODevice::ReadOnly)) ReadUntranslated(ui);
  }

  // A view that sorts itself holds its items in another order than its form: the form's
  // notr item strings are found by their items' texts when the view is first seen (the
  // texts setupUi gave them), and kept under the keys its order gives them.
  void KeepSortedItems(QObject& view) {
    const QAbstractItemModel* model = SortingModel(view);
    if (model == nullptr || !order_.Begin(*model)) return;
    std::unordered_set<Text> kept;
    for (const UntranslatedItem& item : untranslated_items_) {
      if (item.view != view.objectName()) continue;
      std::vector<int> position;
      QModelIndex parent;
      for (const UntranslatedItem::Level& level : item.levels) {
        const std::vector<int> rows = order_.Rows(*model, parent);
        std::size_t key = rows.size();
        for (const UntranslatedItem::Match& way : level.ways) {
          key = FindRow(*model, parent, rows, way);
          if (key < rows.size()) break;
        }
        if (key == rows.size()) break;  // the program changed its texts: not found
        position.push_back(static_cast<int>(key));
        parent = model->index(rows[key], 0, parent);
      }
      if (position.size() != item.levels.size()) continue;
      if (item.column >= 0) position.push_back(item.column);
      kept.insert(
          PropertyPart(StringRef{&view, nullptr, StringPlace::Item, item.role, position, {}}));
    }
    if (!kept.empty()) sorted_kept_.push_back({&view, std::move(kept)});
  }

  // Where in `rows` (below `parent`) the item stands that `way` finds; rows.size() for none.
  static std::size_t FindRow(const QAbstractItemModel& model, const QModelIndex& parent,
                             const std::vector<int>& rows, const UntranslatedItem::Match& way) {
    const auto shows = [&](int row) {
      for (std::size_t c = 0; c < way.texts.size(); ++c) {
        const std::optional<QString>& text = way.texts[c];
        if (text && model.index(row, static_cast<int>(c), parent).data().toString() != *text) {
          return false;
        }
      }
      return true;
    };
    int alike = way.alike_before;
    std::size_t key = 0;
    while (key < rows.size() && (!shows(rows[key]) || alike-- > 0)) ++key;
    return key;
  }

  // The keys, after the object's, of the notr item strings of `view` where it sorts itself.
  const std::unordered_set<Text>* SortedKeptOf(const QObject& view) const {
    for (const SortedKept& sorted : sorted_kept_) {
      if (sorted.view == &view) return &sorted.parts;
    }
    return nullptr;
  }

  // Lists every object's strings, the window's own first, and hands each object to
  // `take` with its further strings in strings_: `caption` is null where the object is
  // no control of its own (the window), else its caption if it has one. Stops where
  // `take` returns false, and then returns false.
  template <typename Take>
  bool EachListed(const Take& take) {
    std::optional<StringRef> caption;
    if (window_ != nullptr && ListOne(*window_, nullptr, true, caption)) {
      if (!take(static_cast<QObject&>(*window_), TextView(), nullptr)) return false;
    }
    for (const Found& found : found_) {
      if (found.guard.isNull()) continue;
      if (ListOne(*found.object, found.container, false, caption) &&
          !take(*found.object, TextView(found.qualifier), &caption)) {
        return false;
      }
    }
    return true;
  }

  // Whether the strings listed now are, one for one, those the entries hold.
  bool ListedAsBefore() {
    std::size_t next = 0;
    const bool same = EachListed([&](QObject& object, TextView, std::optional<StringRef>* caption) {
      if (caption != nullptr) {
        if (next == controls_.size()) return false;
        const AdoptedControl& control = controls_[next++];
        if (!control.is_object() || control.has_caption() != caption->has_value() ||
            (caption->has_value() ? !SameString(control.string(), **caption)
                                  : control.object() != &object)) {
          return false;
        }
      }
      for (const StringRef& string : strings_) {
        if (next == controls_.size()) return false;
        const AdoptedControl& control = controls_[next++];
        if (control.is_object() || !SameString(control.string(), string)) return false;
      }
      return true;
    });
    return same && next == controls_.size();
  }

  static bool SameString(const StringRef& a, const StringRef& b) {
    return a.object == b.object && a.container == b.container && a.place == b.place &&
           a.role == b.role && a.position == b.position && a.dynamic == b.dynamic &&
           a.sorted_item == b.sorted_item;
  }

  // The strings of one object into strings_, its caption apart, unless kept. Returns
  // false where it has no entries at all. The window itself is no control, and its
  // caption role (where its class has one) is passed over: its text is the window's
  // title, its Caption.
  bool ListOne(QObject& object, QWidget* container, bool is_window,
               std::optional<StringRef>& caption) {
    caption.reset();
    strings_.clear();
    if (!untranslated_items_.empty()) KeepSortedItems(object);
    const std::unordered_set<Text>* sorted_kept =
        sorted_kept_.empty() ? nullptr : SortedKeptOf(object);
    // Looked up among the dynamic properties only: a lookup by name goes through every
    // property of the class first, for every object of every collection.
    const QStringList kept = object.dynamicPropertyNames().contains(kUntranslated)
                                 ? object.property(kUntranslated).toStringList()
                                 : QStringList();
    if (kept.contains(QStringLiteral("*"))) return !is_window;
    ListStrings(object, container, table_, &order_, strings_);
    // Most windows keep nothing: their strings are then not looked up at all.
    if (!untranslated_.empty() || !kept.isEmpty() || sorted_kept != nullptr) {
      const QString name = object.objectName();
      Text key;
      std::erase_if(strings_, [&](const StringRef& string) {
        // A form's notr strings are known by the names its objects have in it.
        key.clear();
        AppendObjectKey(key, name);
        AppendKeySuffix(key, string);
        // The form's places of the items of a view that sorts itself are none of its keys.
        if (!string.sorted_item && untranslated_.count(key) != 0) return true;
        if (sorted_kept == nullptr && kept.isEmpty()) return false;
        const Text part = PropertyPart(string);
        return (sorted_kept != nullptr && sorted_kept->count(part) != 0) ||
               kept.contains(ToQString(part));
      });
    }
    if (!strings_.empty() && strings_.front().place == StringPlace::Self &&
        strings_.front().role == Role::Caption) {
      if (!is_window) caption = std::move(strings_.front());
      strings_.erase(strings_.begin());
    }
    return true;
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
  // Buffers of the listing, kept from object to object.
  Text object_key_;
  std::vector<StringRef> strings_;
  std::vector<AdoptedControl> controls_;
  std::unordered_set<Text> untranslated_;             // keys the window's form marks notr
  std::vector<UntranslatedItem> untranslated_items_;  // the items' of those, by their texts
  // Those of the views that sort themselves, as found at their first sight.
  struct SortedKept {
    QPointer<QObject> view;
    std::unordered_set<Text> parts;
  };
  std::vector<SortedKept> sorted_kept_;
  bool read_form_ = false;
  std::optional<std::unordered_set<QString>> form_files_;  // in the resources; read once
  std::unordered_set<QString> inner_forms_read_;
  std::vector<std::pair<const QMetaObject*, ClassInfo>> classes_;
  StringTable table_;
  ItemOrder order_;  // of the views that sort themselves, kept from collection to collection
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

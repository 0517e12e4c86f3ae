#pragma once
// The one mapping of the Qt layer from Qt widgets, actions and items to the texts a
// translator changes: which strings an object of each class holds, how each is read and
// written, and the word it adds to the object's key. Built windows, adopted windows and
// the language lists read and write their texts through it.

#include <QByteArray>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <runtimelang/forms_text.h>
#include <runtimelang/object.h>

namespace runtimelang::forms::qt {

class ItemOrder;

/// Which text of its object or item a string is.
enum class Role : std::uint8_t {
  Caption,  // the object's own text: a button's or label's text, a group box's title...
  Text,     // the contents of a line edit or text box
  ToolTip,
  StatusTip,
  WhatsThis,
  AccessibleName,
  AccessibleDescription,
  WindowTitle,
  Placeholder,
  InputMask,  // of a line edit
  Prefix,
  Suffix,
  SpecialValue,
  DisplayFormat,
  Format,
  Title,     // of a wizard page
  SubTitle,  // of a wizard page
  IconText,
  Shortcut,
  Description,    // of a QCommandLinkButton
  EmptyLabel,     // of a QUndoView
  DocumentTitle,  // of a QTextEdit or QPlainTextEdit
  WindowIconText,

  TabToolTip,    // of a QTabWidget page
  TabWhatsThis,  // of a QTabWidget page
  ItemToolTip,   // of a QToolBox page
  Dynamic,       // a dynamic string property
};

/// Where the string sits in its object.
enum class StringPlace : std::uint8_t {
  Self,       // a property of the object (or of its page, for a page's caption)
  Item,       // an item of a combo box, list, tree or table widget
  Header,     // a column header of a tree or table widget
  RowHeader,  // a row header of a table widget
};

/// One string of a widget or action. Positions are looked up at every read and write,
/// so an item deleted meanwhile is passed over.
struct StringRef {
  QPointer<QObject> object;
  QPointer<QWidget> container;  // the QTabWidget or QToolBox of a page
  StringPlace place = StringPlace::Self;
  Role role = Role::Caption;
  std::vector<int> position;  // an item's: list [i], table [row, column], tree [path..., column]
  QByteArray dynamic;         // the name of a Dynamic property
  // An item of a list, tree or table that sorts itself: it moves as its texts change, so
  // it is found by its model index (which follows it) rather than by `position`, which
  // is where it stood when listed and stays its key.
  std::optional<QPersistentModelIndex> sorted_item = std::nullopt;
};

/// The text, as Qt holds it; nullopt once the object, its page or its item is gone (or
/// an action's caption once it is a separator).
std::optional<QString> ReadString(const StringRef& string);
/// Whether ReadString would give a text, without reading it.
bool HasString(const StringRef& string);
/// Sets the text, unless it is the one shown. Returns false, changing nothing, where
/// ReadString would give no text (the object, its page or its item is gone). A caption's
/// change keeps a button's shortcut where it was set apart from the text's access key.
bool WriteString(const StringRef& string, TextView value);

/// The key of `string` in its window's section: the object's key for its caption,
/// otherwise that key, a dot and the words of Role and Place (ToolTip, Item.2,
/// Header.0.ToolTip).
void AppendKeySuffix(Text& key, const StringRef& string);
/// The object's name as the first part of its keys: a dot in it is written twice, so
/// that a key with one dot between two parts is never an object's own name.
void AppendObjectKey(Text& key, const QString& object_name);

/// The role of an object's caption, by its class: none for a widget without one (a
/// page's caption is found by ListStrings, which knows its container).
bool HasCaptionRole(const QObject& object);
/// Whether the object holds contents under Text (a line edit, a text box).
bool HasTextRole(const QObject& object);

/// What strings the widgets of each class may hold: looked up once per class, since a
/// window holds a few classes many times over.
class StringTable {
 public:
  struct ClassStrings {
    std::vector<Role> roles;  // besides caption and items, in the order keys are listed
    bool items = false;       // a combo box, list, tree or table widget
  };
  const ClassStrings& Of(const QMetaObject& meta);

 private:
  std::unordered_map<const QMetaObject*, ClassStrings> classes_;
};

/// Every string `object` shows that a translator changes, in the order of its class's
/// table: its caption first (when its class has one, even empty), then the other
/// strings that are set (not empty, and not only following another: an action's tool
/// tip that is its text), then its items. `container` is the QTabWidget or QToolBox
/// whose page `object` is, or null. The items of a list, tree or table widget that sorts
/// itself are numbered in `order` (the order it first showed them), where given. Appends
/// them to `strings`.
void ListStrings(QObject& object, QWidget* container, StringTable& table, ItemOrder* order,
                 std::vector<StringRef>& strings);

/// Adds an entry at the end of a QComboBox or QListWidget (or where a sorting one puts
/// it), choosing nothing: a pick-only combo box would choose its first entry.
void AddListItem(QWidget& list, const QString& item);

/// Reads a property the way the forms runtime names them (Caption, Text, ToolTipText)
/// from a Qt object, through the mapping above. Raises RuntimeError 438 where the
/// object's class has no such property: the same for every window of the Qt layer.
Text GetProperty(QObject& object, Property property);
void LetProperty(QObject& object, Property property, const Text& value);
bool HasProperty(const QObject& object, Property property);

}  // namespace runtimelang::forms::qt

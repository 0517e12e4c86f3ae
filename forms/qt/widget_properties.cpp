/*
 * Lists, names, reads and writes the strings that Qt widgets, actions and view items show.
 * ListStrings collects a StringRef for each string that deserves an entry, AppendObjectKey and
 * AppendKeySuffix spell its key, and ReadString and WriteString later find the string again
 * through that reference. An object's own strings go through ReadSelf and WriteSelf, which cast by
 * role and so rely on the pairs of role and class in kWidgetStrings; strings of items go through
 * ItemString. The property functions at the end serve single objects and throw where the string
 * functions answer nullopt or false.
 */
#include "forms/qt/widget_properties.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoView>
#include <QWizardPage>
#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <optional>

#include "forms/qt/item_order.h"
#include "forms/qt/qt_text.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {
namespace {

// The words keys use after the object's name, by Role.
constexpr const char16_t* kRoleWords[] = {
    u"Caption",
    u"Text",
    u"ToolTip",
    u"StatusTip",
    u"WhatsThis",
    u"AccessibleName",
    u"AccessibleDescription",
    u"WindowTitle",
    u"Placeholder",
    u"InputMask",
    u"Prefix",
    u"Suffix",
    u"SpecialValue",
    u"DisplayFormat",
    u"Format",
    u"Title",
    u"SubTitle",
    u"IconText",
    u"Shortcut",
    u"Description",
    u"EmptyLabel",
    u"DocumentTitle",
    u"WindowIconText",
    u"TabToolTip",
    u"TabWhatsThis",
    u"ItemToolTip",
    u"Property",
};
// A role added to the enum needs its word at the same place in the table. This checks the count
// alone, and only while Dynamic stays the last role; two words swapped would still compile and
// change the keys.
static_assert(std::size(kRoleWords) == static_cast<std::size_t>(Role::Dynamic) + 1);

// Multi-line texts break lines with CR LF, as the engine's own text boxes answer them;
// Qt holds a lone LF.
QString ToRuntimeLines(QString text) {
  // Expects Qt's lone LF: a text that already held CR LF would come out with CR CR LF.
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

QString ToQtLines(const QString& text) {
  QString lines = text;
  // The pairs go first. Were a lone CR replaced before them, "a\r\nb" would become "a\n\nb", with
  // an empty line in between.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return lines;
}

// What QAction shows for a tool tip or icon text nobody set: its text without access
// keys and a trailing ellipsis.
QString StrippedText(QString text) {
  text.remove(QLatin1String("..."));
  // After a removal the loop steps past the character that moved into the gap, so a doubled
  // ampersand leaves one: "&Open..." gives "Open", and "Cut && Paste" gives "Cut & Paste".
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'&') text.remove(i, 1);
  }
  return text.trimmed();
}

// Whether a text box holds more than its plain text: a document made from that text
// alone would write other html.
bool IsRich(const QTextEdit& edit) {
  const QTextDocument& shown = *edit.document();
  // An empty document counts as plain whatever format its cursor holds, so an empty box reads as
  // an empty text and not as the html of an empty page.
  if (shown.isEmpty()) return false;
  QTextDocument plain;
  // The settings of the document as a whole are copied first, so that they do not make the two
  // html texts differ. What still differs then comes from formatting inside the text.
  plain.setDefaultFont(shown.defaultFont());
  plain.setDefaultStyleSheet(shown.defaultStyleSheet());
  plain.setDocumentMargin(shown.documentMargin());
  plain.setIndentWidth(shown.indentWidth());
  plain.setDefaultTextOption(shown.defaultTextOption());
  plain.setPlainText(shown.toPlainText());
  return plain.toHtml() != shown.toHtml();
}

// The shortcut a button holds apart from its text's access key, which setText resets.
bool HasOwnShortcut(const QAbstractButton& button) {
  const QKeySequence shortcut = button.shortcut();
  // With the text "&Save", Alt+S is what setText itself made of the access key and does not count,
  // while Ctrl+S does. WriteCaption and StandsApart both rest on this distinction.
  return !shortcut.isEmpty() && shortcut != QKeySequence::mnemonic(button.text());
}

QString PortableShortcut(const QKeySequence& shortcut) {
  return shortcut.toString(QKeySequence::PortableText);
}

// An action's shortcuts as one text, "Ctrl+C; Ctrl+Ins": Qt's own list form.
QString PortableShortcuts(const QList<QKeySequence>& shortcuts) {
  return QKeySequence::listToString(shortcuts, QKeySequence::PortableText);
}

// The shortcuts a file's text names: Qt's portable form ("Ctrl+Q"), else the names of
// the language Qt itself is translated into ("Strg+Q" where Qt's own German is loaded);
// nullopt when a key is neither, so that a mistyped translation keeps the shortcut
// shown rather than leave the action with none.
std::optional<QList<QKeySequence>> ShortcutsNamed(const QString& text) {
  const auto all_known = [](const QList<QKeySequence>& shortcuts) {
    return std::all_of(shortcuts.begin(), shortcuts.end(), [](const QKeySequence& shortcut) {
      // An empty sequence counts as unknown, so a list with a gap in it is refused as a whole
      // rather than taken in part.
      if (shortcut.isEmpty()) return false;
      for (int i = 0; i < shortcut.count(); ++i) {
        if (shortcut[i].key() == Qt::Key_unknown) return false;
      }
      return true;
    });
  };
  // A blank text is a valid wish for no shortcut at all: it answers an empty list, which WriteSelf
  // sets, unlike nullopt, at which it leaves the shortcut alone.
  if (text.trimmed().isEmpty()) return QList<QKeySequence>();
  // The portable form is tried first, so a file written by PortableShortcuts reads the same under
  // every language of Qt. A format counts only when it explains the whole text; results of the two
  // are not mixed.
  for (const auto format : {QKeySequence::PortableText, QKeySequence::NativeText}) {
    QList<QKeySequence> shortcuts = QKeySequence::listFromString(text, format);
    if (all_known(shortcuts)) return shortcuts;
  }
  return std::nullopt;
}

// The widget or the action `object` is; the other is null.
QWidget* AsWidget(QObject& object) {
  // Checks the widget flag and then casts statically, which costs less than a qobject_cast.
  // ReadSelf and WriteSelf call this for each string they handle.
  return object.isWidgetType() ? static_cast<QWidget*>(&object) : nullptr;
}
QAction* AsAction(QObject& object) {
  return object.isWidgetType() ? nullptr : qobject_cast<QAction*>(&object);
}

// Looks the page up at each call, so a tab that was moved is still found by its widget. The answer
// is -1 when the page or its container is gone, when the page was taken out, or when the container
// is neither of the two classes; HasString takes that as a missing string.
int PageIndex(const StringRef& string) {
  auto* page = qobject_cast<QWidget*>(string.object.data());
  if (auto* tabs = qobject_cast<QTabWidget*>(string.container.data())) return tabs->indexOf(page);
  if (auto* box = qobject_cast<QToolBox*>(string.container.data())) return box->indexOf(page);
  return -1;
}

int ItemRole(Role role) {
  switch (role) {
    case Role::ToolTip:
      return Qt::ToolTipRole;
    case Role::StatusTip:
      return Qt::StatusTipRole;
    case Role::WhatsThis:
      return Qt::WhatsThisRole;
    // Caption lands here: an item's own text is its display role. Item strings are listed with
    // just this role and the three tips above.
    default:
      return Qt::DisplayRole;
  }
}

// The last number of a position is a column, so the loop stops before it: {2, 0, 1} leads to the
// first child of the third top-level item, and the caller takes column 1 from the position itself.
// A number beyond the existing rows gives null, and so does a position that holds a column alone.
QTreeWidgetItem* TreeItemAt(QTreeWidget& tree, const std::vector<int>& position) {
  QTreeWidgetItem* item = nullptr;
  for (std::size_t i = 0; i + 1 < position.size(); ++i) {
    item = item == nullptr ? tree.topLevelItem(position[i]) : item->child(position[i]);
    if (item == nullptr) return nullptr;
  }
  return item;
}

// What ItemString does with the item it finds.
enum class ItemAccess { Find, Read, Write };

// Finds one item's string and reads it, or writes `value`. Nullopt when there is no such
// item; Find and Write answer an empty text.
std::optional<QString> ItemString(const StringRef& string, ItemAccess how,
                                  const QString* value = nullptr) {
  QObject* object = string.object.data();
  const int role = ItemRole(string.role);
  const std::vector<int>& at = string.position;
  // Keeps a missing item (nullopt) apart from an item whose string is empty. `value` is followed
  // for Write alone, so Find and Read may leave it null.
  const auto access = [&](auto* item, auto read, auto write) -> std::optional<QString> {
    if (item == nullptr) return std::nullopt;
    if (how == ItemAccess::Read) return read(*item);
    if (how == ItemAccess::Write) write(*item, *value);
    return QString();
  };
  if (auto* combo = qobject_cast<QComboBox*>(object)) {
    // Tested here because itemText answers an empty text for an index out of range, which would
    // look like an entry that exists and is empty. The role is not used: a combo box's entries are
    // listed by caption alone.
    if (at[0] >= combo->count()) return std::nullopt;
    if (how == ItemAccess::Read) return combo->itemText(at[0]);
    if (how == ItemAccess::Write) combo->setItemText(at[0], *value);
    return QString();
  }
  // When set, this index takes the place of the row numbers in `position`, which for a sorting
  // view are the numbers of the key and not the rows where items stand now. It follows its item
  // through every sort, and turns invalid when the item is deleted, which then reads as no item.
  const std::optional<QPersistentModelIndex>& sorted = string.sorted_item;
  if (auto* list = qobject_cast<QListWidget*>(object)) {
    return access(
        sorted ? list->itemFromIndex(*sorted) : list->item(at[0]),
        [&](QListWidgetItem& item) { return item.data(role).toString(); },
        [&](QListWidgetItem& item, const QString& v) {
          // A sorting list sorts itself anew at every change of an item, a tree or table
          // only once sorting is turned on again: as retranslateUi does, its items keep
          // their places until the user sorts it.
          const bool sorting = list->isSortingEnabled();
          list->setSortingEnabled(false);
          item.setData(role, v);
          list->setSortingEnabled(sorting);
        });
  }
  if (auto* tree = qobject_cast<QTreeWidget*>(object)) {
    QTreeWidgetItem* item = string.place == StringPlace::Header ? tree->headerItem()
                            : sorted                            ? tree->itemFromIndex(*sorted)
                                                                : TreeItemAt(*tree, at);
    // The column is the last number both of a header's position, {column}, and of an item's,
    // {path..., column}. It holds for a sorting tree as well, since sorting moves rows and leaves
    // columns where they are.
    const int column = at.back();
    return access(
        item, [&](QTreeWidgetItem& i) { return i.data(column, role).toString(); },
        [&](QTreeWidgetItem& i, const QString& v) { i.setData(column, role, v); });
  }
  if (auto* table = qobject_cast<QTableWidget*>(object)) {
    // The place is asked before the index: header sections are found by their number even where
    // the view sorts, as ListItemStrings gives them no index.
    QTableWidgetItem* item =
        string.place == StringPlace::Header      ? table->horizontalHeaderItem(at[0])
        : string.place == StringPlace::RowHeader ? table->verticalHeaderItem(at[0])
        : sorted                                 ? table->itemFromIndex(*sorted)
                                                 : table->item(at[0], at[1]);
    return access(
        item, [&](QTableWidgetItem& i) { return i.data(role).toString(); },
        [&](QTableWidgetItem& i, const QString& v) { i.setData(role, v); });
  }
  // Reached by objects of other classes and by a null object, at which each cast above answers
  // null.
  return std::nullopt;
}

// The object's own class goes before its container, so the container is asked only for a page
// without a caption of its own. WriteCaption tests in the same order and NeedsPage follows the
// same rule; changing one alone would read one string and write another.
QString ReadCaption(QObject& object, const StringRef& string) {
  if (auto* button = qobject_cast<QAbstractButton*>(&object)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(&object)) return label->text();
  if (auto* action = qobject_cast<QAction*>(&object)) return action->text();
  if (auto* group = qobject_cast<QGroupBox*>(&object)) return group->title();
  if (auto* menu = qobject_cast<QMenu*>(&object)) return menu->title();
  if (auto* dock = qobject_cast<QDockWidget*>(&object)) return dock->windowTitle();
  const int page = PageIndex(string);
  if (auto* tabs = qobject_cast<QTabWidget*>(string.container.data())) return tabs->tabText(page);
  if (auto* box = qobject_cast<QToolBox*>(string.container.data())) return box->itemText(page);
  return QString();
}

void WriteCaption(QObject& object, const StringRef& string, const QString& value) {
  if (auto* button = qobject_cast<QAbstractButton*>(&object)) {
    // Both values must be taken before setText, which replaces the shortcut by the new text's
    // access key. A button "&Save" with Ctrl+S gets Ctrl+S back, while one that only had Alt+S
    // from its text takes Alt+G when the text becomes "&Guardar".
    const QKeySequence kept = button->shortcut();
    const bool own = HasOwnShortcut(*button);
    button->setText(value);
    if (own) button->setShortcut(kept);
  } else if (auto* label = qobject_cast<QLabel*>(&object)) {
    label->setText(value);
  } else if (auto* action = qobject_cast<QAction*>(&object)) {
    action->setText(value);
  } else if (auto* group = qobject_cast<QGroupBox*>(&object)) {
    group->setTitle(value);
  } else if (auto* menu = qobject_cast<QMenu*>(&object)) {
    menu->setTitle(value);
  } else if (auto* dock = qobject_cast<QDockWidget*>(&object)) {
    dock->setWindowTitle(value);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(string.container.data())) {
    tabs->setTabText(PageIndex(string), value);
  } else if (auto* box = qobject_cast<QToolBox*>(string.container.data())) {
    box->setItemText(PageIndex(string), value);
  }
}

QString ReadText(QObject& object) {
  if (auto* line = qobject_cast<QLineEdit*>(&object)) return line->text();
  if (auto* combo = qobject_cast<QComboBox*>(&object)) return combo->currentText();
  if (auto* edit = qobject_cast<QTextEdit*>(&object)) {
    // A box with formatting answers its html, any other its bare text, so a plain entry stays free
    // of markup. WriteText tells the two apart again by looking at the text itself.
    return ToRuntimeLines(IsRich(*edit) ? edit->toHtml() : edit->toPlainText());
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&object)) {
    return ToRuntimeLines(plain->toPlainText());
  }
  return QString();
}

void WriteText(QObject& object, const QString& value) {
  if (auto* line = qobject_cast<QLineEdit*>(&object)) {
    line->setText(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(&object)) {
    // Changes the edit field and leaves the entries as they are; it has an effect on an editable
    // combo box only, the kind ListItemStrings lists this string for.
    combo->setEditText(value);
  } else if (auto* edit = qobject_cast<QTextEdit*>(&object)) {
    const QString lines = ToQtLines(value);
    // The new text alone decides between html and plain, not what the box held before: a
    // translation without tags turns a formatted box plain.
    if (Qt::mightBeRichText(lines)) {
      edit->setHtml(lines);
    } else {
      edit->setPlainText(lines);
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&object)) {
    plain->setPlainText(ToQtLines(value));
  }
}

QString ReadPlaceholder(QObject& object) {
  if (auto* line = qobject_cast<QLineEdit*>(&object)) return line->placeholderText();
  if (auto* edit = qobject_cast<QTextEdit*>(&object)) return edit->placeholderText();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&object)) return plain->placeholderText();
  if (auto* combo = qobject_cast<QComboBox*>(&object)) return combo->placeholderText();
  return QString();
}

void WritePlaceholder(QObject& object, const QString& value) {
  if (auto* line = qobject_cast<QLineEdit*>(&object)) return line->setPlaceholderText(value);
  if (auto* edit = qobject_cast<QTextEdit*>(&object)) return edit->setPlaceholderText(value);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&object)) return plain->setPlaceholderText(value);
  if (auto* combo = qobject_cast<QComboBox*>(&object)) return combo->setPlaceholderText(value);
}

// Needs a live object that fits the role. Most cases cast without a test, trusting that the
// reference came from ListStrings, which offers a role just to the classes that hold it. HasString
// has to pass before this is called for a stored reference, since objects and pages may have gone
// since.
QString ReadSelf(QObject& object, const StringRef& string) {
  QWidget* widget = AsWidget(object);
  QAction* action = AsAction(object);
  switch (string.role) {
    case Role::Caption:
      return ReadCaption(object, string);
    case Role::Text:
      return ReadText(object);
    case Role::ToolTip:
      // What is not an action is taken for a widget here, and one of the two pointers is null, so
      // the roles shared by both must test before they follow either.
      return action != nullptr ? action->toolTip() : widget->toolTip();
    case Role::StatusTip:
      return action != nullptr ? action->statusTip() : widget->statusTip();
    case Role::WhatsThis:
      return action != nullptr ? action->whatsThis() : widget->whatsThis();
    case Role::AccessibleName:
      return widget->accessibleName();
    case Role::AccessibleDescription:
      return widget->accessibleDescription();
    case Role::WindowTitle:
      return widget->windowTitle();
    case Role::Placeholder:
      return ReadPlaceholder(object);
    case Role::InputMask:
      return static_cast<QLineEdit&>(object).inputMask();
    case Role::Prefix:
      // The integer and the decimal spin box each declare a prefix and suffix of their own, and
      // their common base has none. The first is tested for, the second is what remains by
      // kWidgetStrings.
      if (auto* box = qobject_cast<QSpinBox*>(&object)) return box->prefix();
      return static_cast<QDoubleSpinBox&>(object).prefix();
    case Role::Suffix:
      if (auto* box = qobject_cast<QSpinBox*>(&object)) return box->suffix();
      return static_cast<QDoubleSpinBox&>(object).suffix();
    case Role::SpecialValue:
      return static_cast<QAbstractSpinBox&>(object).specialValueText();
    case Role::DisplayFormat:
      return static_cast<QDateTimeEdit&>(object).displayFormat();
    case Role::Format:
      return static_cast<QProgressBar&>(object).format();
    case Role::Title:
      return static_cast<QWizardPage&>(object).title();
    case Role::SubTitle:
      return static_cast<QWizardPage&>(object).subTitle();
    case Role::IconText:
      return action->iconText();
    case Role::Shortcut:
      // An action can hold several shortcuts and gives them as one text; the key sequence edit and
      // the button below hold a single one.
      if (action != nullptr) return PortableShortcuts(action->shortcuts());
      if (auto* edit = qobject_cast<QKeySequenceEdit*>(&object)) {
        return PortableShortcut(edit->keySequence());
      }
      return PortableShortcut(static_cast<QAbstractButton&>(object).shortcut());
    case Role::TabToolTip:
      // Follows the container without a test. ListStrings sets it for these roles, and for a
      // stored reference a page index of 0 or more, which HasString asks for, shows that it still
      // exists.
      return static_cast<QTabWidget&>(*string.container).tabToolTip(PageIndex(string));
    case Role::TabWhatsThis:
      return static_cast<QTabWidget&>(*string.container).tabWhatsThis(PageIndex(string));
    case Role::ItemToolTip:
      return static_cast<QToolBox&>(*string.container).itemToolTip(PageIndex(string));
    case Role::Description:
      return static_cast<QCommandLinkButton&>(object).description();
    case Role::EmptyLabel:
      return static_cast<QUndoView&>(object).emptyLabel();
    case Role::DocumentTitle:
      if (auto* edit = qobject_cast<QTextEdit*>(&object)) return edit->documentTitle();
      return static_cast<QPlainTextEdit&>(object).documentTitle();
    case Role::WindowIconText:
      return widget->windowIconText();
    case Role::Dynamic:
      return object.property(string.dynamic.constData()).toString();
  }
  return QString();
}

// Mirrors ReadSelf case by case and has the same preconditions. A new role needs a case in both,
// because WriteString compares what ReadSelf answers with the wanted text before it calls this.
void WriteSelf(QObject& object, const StringRef& string, const QString& value) {
  QWidget* widget = AsWidget(object);
  QAction* action = AsAction(object);
  switch (string.role) {
    case Role::Caption:
      return WriteCaption(object, string, value);
    case Role::Text:
      return WriteText(object, value);
    case Role::ToolTip:
      return action != nullptr ? action->setToolTip(value) : widget->setToolTip(value);
    case Role::StatusTip:
      return action != nullptr ? action->setStatusTip(value) : widget->setStatusTip(value);
    case Role::WhatsThis:
      return action != nullptr ? action->setWhatsThis(value) : widget->setWhatsThis(value);
    case Role::AccessibleName:
      return widget->setAccessibleName(value);
    case Role::AccessibleDescription:
      return widget->setAccessibleDescription(value);
    case Role::WindowTitle:
      return widget->setWindowTitle(value);
    case Role::Placeholder:
      return WritePlaceholder(object, value);
    case Role::InputMask:
      return static_cast<QLineEdit&>(object).setInputMask(value);
    case Role::Prefix:
      if (auto* box = qobject_cast<QSpinBox*>(&object)) return box->setPrefix(value);
      return static_cast<QDoubleSpinBox&>(object).setPrefix(value);
    case Role::Suffix:
      if (auto* box = qobject_cast<QSpinBox*>(&object)) return box->setSuffix(value);
      return static_cast<QDoubleSpinBox&>(object).setSuffix(value);
    case Role::SpecialValue:
      return static_cast<QAbstractSpinBox&>(object).setSpecialValueText(value);
    case Role::DisplayFormat:
      return static_cast<QDateTimeEdit&>(object).setDisplayFormat(value);
    case Role::Format:
      return static_cast<QProgressBar&>(object).setFormat(value);
    case Role::Title:
      return static_cast<QWizardPage&>(object).setTitle(value);
    case Role::SubTitle:
      return static_cast<QWizardPage&>(object).setSubTitle(value);
    case Role::IconText:
      return action->setIconText(value);
    case Role::Shortcut: {
      const std::optional<QList<QKeySequence>> shortcuts = ShortcutsNamed(value);
      // A text that names an unknown key changes nothing, yet WriteString still answers true, as
      // the string itself exists.
      if (!shortcuts) return;
      if (action != nullptr) return action->setShortcuts(*shortcuts);
      // A widget has room for one shortcut: of "Ctrl+C; Ctrl+Ins" it takes Ctrl+C and drops the
      // rest. An empty list becomes an empty sequence, which clears the shortcut.
      const QKeySequence first = shortcuts->isEmpty() ? QKeySequence() : shortcuts->front();
      if (auto* edit = qobject_cast<QKeySequenceEdit*>(&object)) return edit->setKeySequence(first);
      return static_cast<QAbstractButton&>(object).setShortcut(first);
    }
    case Role::TabToolTip:
      return static_cast<QTabWidget&>(*string.container).setTabToolTip(PageIndex(string), value);
    case Role::TabWhatsThis:
      return static_cast<QTabWidget&>(*string.container).setTabWhatsThis(PageIndex(string), value);
    case Role::ItemToolTip:
      return static_cast<QToolBox&>(*string.container).setItemToolTip(PageIndex(string), value);
    case Role::Description:
      return static_cast<QCommandLinkButton&>(object).setDescription(value);
    case Role::EmptyLabel:
      return static_cast<QUndoView&>(object).setEmptyLabel(value);
    case Role::DocumentTitle:
      if (auto* edit = qobject_cast<QTextEdit*>(&object)) return edit->setDocumentTitle(value);
      return static_cast<QPlainTextEdit&>(object).setDocumentTitle(value);
    case Role::WindowIconText:
      return widget->setWindowIconText(value);
    case Role::Dynamic:
      // The name comes from the object's list of dynamic properties, so this replaces the value of
      // an existing one and does not touch a declared property.
      object.setProperty(string.dynamic.constData(), value);
      return;
  }
}

bool NeedsContainer(Role role) {
  return role == Role::TabToolTip || role == Role::TabWhatsThis || role == Role::ItemToolTip;
}

// Whether the string is one of a page's: its tab's or tool box item's.
bool NeedsPage(const QObject& object, const StringRef& string) {
  // A caption belongs to the page when a container is given and the object has no caption of its
  // own. HasString uses this to demand a page index for such strings, without which a page taken
  // out of its tabs would still count as present.
  return NeedsContainer(string.role) ||
         (string.role == Role::Caption && !string.container.isNull() && !HasCaptionRole(object));
}

void AppendNumber(Text& key, int number) {
  // The longest int, -2147483648, takes 11 characters, so the buffer holds every value. to_chars
  // writes no terminator, hence the loop up to `end`; its characters are ASCII and widen to UTF-16
  // one by one.
  char digits[12];
  char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  for (char* digit = std::begin(digits); digit != end; ++digit)
    key += static_cast<char16_t>(*digit);
}

// Where a string of the mapping lies, for ListStrings: a role and the classes that hold it.
struct Listed {
  // A role has a row for each class that holds it where no common base does, as Prefix has for the
  // two spin boxes. A class that matches several rows takes the role of each.
  Role role;
  const QMetaObject* holder;  // null: every widget
};

// The strings of a widget besides its caption and its items, in the order keys are
// listed: a line edit's mask before its text, which the mask formats, as uic sets them.
const Listed kWidgetStrings[] = {
    {Role::InputMask, &QLineEdit::staticMetaObject},
    {Role::Text, &QLineEdit::staticMetaObject},
    {Role::Text, &QTextEdit::staticMetaObject},
    {Role::Text, &QPlainTextEdit::staticMetaObject},
    {Role::Placeholder, &QLineEdit::staticMetaObject},
    {Role::Placeholder, &QTextEdit::staticMetaObject},
    {Role::Placeholder, &QPlainTextEdit::staticMetaObject},
    {Role::Placeholder, &QComboBox::staticMetaObject},
    {Role::Prefix, &QSpinBox::staticMetaObject},
    {Role::Prefix, &QDoubleSpinBox::staticMetaObject},
    {Role::Suffix, &QSpinBox::staticMetaObject},
    {Role::Suffix, &QDoubleSpinBox::staticMetaObject},
    {Role::SpecialValue, &QAbstractSpinBox::staticMetaObject},
    {Role::DisplayFormat, &QDateTimeEdit::staticMetaObject},
    {Role::Format, &QProgressBar::staticMetaObject},
    {Role::Title, &QWizardPage::staticMetaObject},
    {Role::SubTitle, &QWizardPage::staticMetaObject},
    {Role::Shortcut, &QAbstractButton::staticMetaObject},
    {Role::Description, &QCommandLinkButton::staticMetaObject},
    {Role::EmptyLabel, &QUndoView::staticMetaObject},
    {Role::DocumentTitle, &QTextEdit::staticMetaObject},
    {Role::DocumentTitle, &QPlainTextEdit::staticMetaObject},
    {Role::Shortcut, &QKeySequenceEdit::staticMetaObject},
    {Role::ToolTip, nullptr},
    {Role::StatusTip, nullptr},
    {Role::WhatsThis, nullptr},
    {Role::AccessibleName, nullptr},
    {Role::AccessibleDescription, nullptr},
    {Role::WindowTitle, nullptr},
    {Role::WindowIconText, nullptr},
};

// Whether `object` is a tool button that shows an action: its text and tips are the
// action's, which is an entry of its own.
bool FollowsAction(const QObject& object) {
  const auto* button = qobject_cast<const QToolButton*>(&object);
  return button != nullptr && button->defaultAction() != nullptr;
}

// The two narrower classes are tested first because both derive from QDateTimeEdit, whose format
// is the one left over. The locale is the program's default at the time of the call.
QString DefaultDisplayFormat(const QObject& object) {
  const QLocale locale;
  if (qobject_cast<const QDateEdit*>(&object) != nullptr) {
    return locale.dateFormat(QLocale::ShortFormat);
  }
  if (qobject_cast<const QTimeEdit*>(&object) != nullptr) {
    return locale.timeFormat(QLocale::ShortFormat);
  }
  return locale.dateTimeFormat(QLocale::ShortFormat);
}

// Whether a set string is a separate entry rather than one that follows another or is
// Qt's own default.
bool StandsApart(QObject& object, const StringRef& string, const QString& value) {
  // An unset string gets no entry. The caption of an object or item is listed even when empty, as
  // it does not pass through here.
  if (value.isEmpty()) return false;
  switch (string.role) {
    case Role::ToolTip:
    case Role::StatusTip:
    case Role::WhatsThis:
      return !FollowsAction(object);
    case Role::Format:
      // The format every QProgressBar starts with; listing it would give an entry to each bar
      // whose format nobody set.
      return value != QLatin1String("%p%");
    case Role::DisplayFormat:
      // Not the one a date or time edit takes from the locale when it is made.
      return value != DefaultDisplayFormat(object);
    case Role::EmptyLabel:
      // Qt's own, in Qt's own words.
      return value != QCoreApplication::translate("QUndoModel", "<empty>");
    case Role::Shortcut:
      // A shortcut that comes from the text's access key is left out, since the translated text
      // brings its own. Actions and key sequence edits have no such link, so theirs stands
      // whenever it is set.
      if (auto* button = qobject_cast<QAbstractButton*>(&object)) return HasOwnShortcut(*button);
      return true;
    case Role::WindowTitle:
      // A dock widget's title is its caption; a window's own title is the window's.
      return qobject_cast<QDockWidget*>(&object) == nullptr &&
             !static_cast<QWidget&>(object).isWindow();
    default:
      return true;
  }
}

// The rows below `parent` as their keys number them: in their order now, or for a view
// that sorts itself in the order it first showed them.
std::vector<int> KeyedRows(const QAbstractItemModel& model, const QModelIndex& parent,
                           ItemOrder* order) {
  // The result is indexed by key number and holds the row where that item stands now: {2, 0, 1}
  // says that the item numbered 0 is in row 2. Without an order, number and row are the same.
  if (order != nullptr) return order->Rows(model, parent);
  std::vector<int> rows(static_cast<std::size_t>(model.rowCount(parent)));
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<int>(row);
  return rows;
}

// Appends the strings of a combo box, list, tree or table, headers before items, and nothing for
// other objects. The lambdas share `sorted`: in a sorting view, follow must run for an item before
// each_role lists its strings, or they would carry the index of the item before.
void ListItemStrings(QObject& object, ItemOrder* order, std::vector<StringRef>& strings) {
  // The model index of an item, where its view sorts (headers never move).
  std::optional<QPersistentModelIndex> sorted;
  const auto each_role = [&](StringPlace place, const std::vector<int>& position,
                             const auto& read) {
    for (Role role : {Role::Caption, Role::ToolTip, Role::StatusTip, Role::WhatsThis}) {
      StringRef string{&object, nullptr, place, role, position, {}};
      if (place == StringPlace::Item) string.sorted_item = sorted;
      // The text of an item is listed even when it is empty; the three tips only when they are
      // set.
      if (role == Role::Caption || !read(ItemRole(role)).isEmpty()) {
        strings.push_back(std::move(string));
      }
    }
  };
  // A view that sorts itself numbers its items in the order it first showed them.
  const auto order_of = [&](const QAbstractItemView& view, bool sorting) -> ItemOrder* {
    // Null makes KeyedRows and the tree's walk below number by the present rows, which is right
    // for a view that does not sort. For one that does, Begin comes before the first Rows of that
    // view.
    if (!sorting || order == nullptr) return nullptr;
    order->Begin(*view.model());
    return order;
  };
  // Takes a callable rather than an index, so the lookup of an item's index is made for sorting
  // views alone. In other views `sorted` stays empty and the strings are found by position.
  const auto follow = [&](bool sorting, const auto& index) {
    if (sorting) sorted = QPersistentModelIndex(index());
  };
  if (auto* combo = qobject_cast<QComboBox*>(&object)) {
    // A font combo box lists the fonts there are: names, not texts of the program's.
    if (qobject_cast<QFontComboBox*>(combo) != nullptr) return;
    // Entries get their number as position and carry no index, because only list, tree and table
    // widgets are followed through a sort here.
    for (int i = 0, count = combo->count(); i < count; ++i) {
      strings.push_back(StringRef{&object, nullptr, StringPlace::Item, Role::Caption, {i}, {}});
    }
    // An editable combo box's own text, when it is none of its entries: after them, as
    // changing the chosen entry's text sets the combo box's text to it.
    const QString own = combo->isEditable() ? combo->currentText() : QString();
    // With the entries "Red" and "Blue", a typed "Green" is listed, and so is a text typed while
    // no entry is chosen. "Blue" while Blue is chosen is not, as its entry covers it.
    if (!own.isEmpty() &&
        (combo->currentIndex() < 0 || own != combo->itemText(combo->currentIndex()))) {
      strings.push_back(StringRef{&object, nullptr, StringPlace::Self, Role::Text, {}, {}});
    }
  } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
    const bool sorting = list->isSortingEnabled();
    const std::vector<int> rows = KeyedRows(*list->model(), {}, order_of(*list, sorting));
    for (std::size_t key = 0; key < rows.size(); ++key) {
      // The position below is the key's number, not the row: with rows {2, 0, 1} the item in row 2
      // is listed as {0}.
      QListWidgetItem& item = *list->item(rows[key]);
      follow(sorting, [&] { return list->indexFromItem(&item); });
      each_role(StringPlace::Item, {static_cast<int>(key)},
                [&](int role) { return item.data(role).toString(); });
    }
  } else if (auto* tree = qobject_cast<QTreeWidget*>(&object)) {
    QTreeWidgetItem& header = *tree->headerItem();
    for (int c = 0; c < header.columnCount(); ++c) {
      each_role(StringPlace::Header, {c},
                [&](int role) { return header.data(c, role).toString(); });
    }
    const bool sorting = tree->isSortingEnabled();
    ItemOrder* const tree_order = order_of(*tree, sorting);
    // The items below `parent` (the top level for null) as their keys number them.
    const auto children = [&](QTreeWidgetItem* parent) {
      // Collects one level as pointers, which name the items whatever rows they stand in, so the
      // walk below can number them by their place in this list.
      std::vector<QTreeWidgetItem*> items;
      const auto child = [&](int row) {
        return parent == nullptr ? tree->topLevelItem(row) : parent->child(row);
      };
      if (tree_order != nullptr) {
        const QModelIndex index = parent == nullptr ? QModelIndex() : tree->indexFromItem(parent);
        for (const int row : tree_order->Rows(*tree->model(), index)) items.push_back(child(row));
      } else {
        const int count = parent == nullptr ? tree->topLevelItemCount() : parent->childCount();
        for (int row = 0; row < count; ++row) items.push_back(child(row));
      }
      return items;
    };
    std::vector<int> path;
    // Walks depth first, each item's columns before its children. `path` is shared by all levels:
    // the item's number is pushed, then each column in turn, and every push has its pop, so the
    // path is as before on return. The second child of the first top-level item gives {0, 1, 2}
    // for column 2. A std::function because a lambda cannot name itself.
    const std::function<void(QTreeWidgetItem*)> visit_below = [&](QTreeWidgetItem* parent) {
      const std::vector<QTreeWidgetItem*> items = children(parent);
      for (std::size_t key = 0; key < items.size(); ++key) {
        QTreeWidgetItem& item = *items[key];
        path.push_back(static_cast<int>(key));
        follow(sorting, [&] { return tree->indexFromItem(&item); });
        for (int c = 0; c < item.columnCount(); ++c) {
          path.push_back(c);
          each_role(StringPlace::Item, path,
                    [&](int role) { return item.data(c, role).toString(); });
          path.pop_back();
        }
        visit_below(&item);
        path.pop_back();
      }
    };
    visit_below(nullptr);
  } else if (auto* table = qobject_cast<QTableWidget*>(&object)) {
    for (int c = 0; c < table->columnCount(); ++c) {
      // Sections for which no item was set give null and are passed over; the others keep the
      // number of their own column.
      if (QTableWidgetItem* item = table->horizontalHeaderItem(c)) {
        each_role(StringPlace::Header, {c}, [&](int role) { return item->data(role).toString(); });
      }
    }
    for (int r = 0; r < table->rowCount(); ++r) {
      if (QTableWidgetItem* item = table->verticalHeaderItem(r)) {
        each_role(StringPlace::RowHeader, {r},
                  [&](int role) { return item->data(role).toString(); });
      }
    }
    const bool sorting = table->isSortingEnabled();
    // The rows are ordered once for the whole table, as sorting moves a row's cells together. A
    // position pairs the row's number in the key with the actual column.
    const std::vector<int> rows = KeyedRows(*table->model(), {}, order_of(*table, sorting));
    for (std::size_t key = 0; key < rows.size(); ++key) {
      for (int c = 0; c < table->columnCount(); ++c) {
        // A cell may have no item. It is skipped without shifting the numbers of the cells after
        // it.
        if (QTableWidgetItem* item = table->item(rows[key], c)) {
          follow(sorting, [&] { return table->indexFromItem(item); });
          each_role(StringPlace::Item, {static_cast<int>(key), c},
                    [&](int role) { return item->data(role).toString(); });
        }
      }
    }
  }
}

// Dynamic properties of Qt's own, and the mark of strings kept as they are.
bool IsQtsOwnProperty(const QByteArray& name) {
  return name.startsWith("_q_") || name.startsWith("qt_") || name.startsWith("runtimelang");
}

}  // namespace

bool HasString(const StringRef& string) {
  QObject* object = string.object.data();
  // The guard is null once the object was deleted. This goes first because the tests below follow
  // the pointer.
  if (object == nullptr) return false;
  if (string.place != StringPlace::Self) return ItemString(string, ItemAccess::Find).has_value();
  if (NeedsPage(*object, string)) return PageIndex(string) >= 0;
  // An action that became a separator has no caption any more.
  return string.role != Role::Caption || HasCaptionRole(*object);
}

std::optional<QString> ReadString(const StringRef& string) {
  // Reads at once rather than asking HasString first, which would look the item up twice. A
  // deleted object falls through to HasString, which refuses it.
  if (string.place != StringPlace::Self && !string.object.isNull()) {
    return ItemString(string, ItemAccess::Read);
  }
  if (!HasString(string)) return std::nullopt;
  return ReadSelf(*string.object, string);
}

// Answers whether the string still exists, not whether it was changed: a text that is shown
// already gives true as well.
bool WriteString(const StringRef& string, TextView value) {
  // A text that is shown already is not set again: Qt's setters lay a widget out anew
  // even for an equal text (a spin box's prefix, a line edit's text), a comparison
  // costs far less. It compares the runtime's text as it is: a QString is made only
  // for a text that changes.
  const QStringView wanted(value.data(), static_cast<qsizetype>(value.size()));
  if (string.place != StringPlace::Self) {
    const std::optional<QString> shown =
        string.object.isNull() ? std::nullopt : ItemString(string, ItemAccess::Read);
    if (!shown) return false;
    if (*shown != wanted) {
      const QString text = wanted.toString();
      ItemString(string, ItemAccess::Write, &text);
    }
    return true;
  }
  if (!HasString(string)) return false;
  QObject& object = *string.object;
  // The comparison is made in the form ReadSelf answers, with CR LF in text boxes and portable
  // names for shortcuts. A text that means the same in another form, say with a lone LF, counts as
  // different and is set again.
  if (ReadSelf(object, string) != wanted) WriteSelf(object, string, wanted.toString());
  return true;
}

void AppendObjectKey(Text& key, const QString& object_name) {
  for (const QChar unit : object_name) {
    key += unit.unicode();
    // Doubles every dot of a name, so "page.ok" becomes "page..ok" and a single dot can only
    // separate the parts of a key.
    if (unit == u'.') key += u'.';
  }
}

void AppendKeySuffix(Text& key, const StringRef& string) {
  const auto append_word = [&](Role role) {
    key += u'.';
    key += kRoleWords[static_cast<std::size_t>(role)];
  };
  if (string.place == StringPlace::Self) {
    // The caption of an object adds nothing: its key is the object's name alone, while the tool
    // tip of "okButton" is "okButton.ToolTip".
    if (string.role == Role::Caption) return;
    append_word(string.role);
    if (string.role == Role::Dynamic) {
      key += u'.';
      AppendObjectKey(key, QString::fromUtf8(string.dynamic));
    }
    return;
  }
  key += string.place == StringPlace::Item     ? u".Item"
         : string.place == StringPlace::Header ? u".Header"
                                               : u".RowHeader";
  // For {0, 1, 2} the separators are a dot, a hyphen and a dot, which gives ".Item.0-1.2": path
  // 0-1, column 2. A table's {3, 1} has no middle number and gives ".Item.3.1", a header's {0}
  // gives ".Header.0".
  for (std::size_t i = 0; i < string.position.size(); ++i) {
    // A tree item's path joins its positions with "-"; its column follows after a dot.
    const bool tree_path = i > 0 && i + 1 < string.position.size();
    key += tree_path ? u'-' : u'.';
    AppendNumber(key, string.position[i]);
  }
  if (string.role != Role::Caption) append_word(string.role);
}

bool HasCaptionRole(const QObject& object) {
  if (!object.isWidgetType()) {
    const auto* action = qobject_cast<const QAction*>(&object);
    // A separator shows no text, so it has no caption; the same holds for objects that are neither
    // widgets nor actions.
    return action != nullptr && !action->isSeparator();
  }
  // One walk up the classes rather than a cast for each: every collection asks this of
  // every widget.
  for (const QMetaObject* meta = object.metaObject(); meta != nullptr; meta = meta->superClass()) {
    // Compares addresses, as each class has one static meta object. Derived classes match too once
    // the walk reaches the base: a QPushButton is found at QAbstractButton.
    if (meta == &QAbstractButton::staticMetaObject || meta == &QLabel::staticMetaObject ||
        meta == &QGroupBox::staticMetaObject || meta == &QMenu::staticMetaObject ||
        meta == &QDockWidget::staticMetaObject) {
      return true;
    }
  }
  return false;
}

bool HasTextRole(const QObject& object) {
  return qobject_cast<const QLineEdit*>(&object) != nullptr ||
         qobject_cast<const QTextEdit*>(&object) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&object) != nullptr;
}

const StringTable::ClassStrings& StringTable::Of(const QMetaObject& meta) {
  // Works out a class's roles when it is first seen and only looks them up afterwards, so a window
  // with a thousand labels goes through kWidgetStrings once for them.
  const auto [found, made] = classes_.try_emplace(&meta);
  ClassStrings& strings = found->second;
  if (made) {
    for (const Listed& listed : kWidgetStrings) {
      // Roles are kept in the table's order, which becomes the order of the entries. inherits also
      // holds for the class itself, and the rows without a holder go to every class.
      if (listed.holder == nullptr || meta.inherits(listed.holder)) {
        strings.roles.push_back(listed.role);
      }
    }
    strings.items = meta.inherits(&QComboBox::staticMetaObject) ||
                    meta.inherits(&QListWidget::staticMetaObject) ||
                    meta.inherits(&QTreeWidget::staticMetaObject) ||
                    meta.inherits(&QTableWidget::staticMetaObject);
  }
  return strings;
}

// Appends the strings of one object: caption, own strings, a page's tips, items, dynamic
// properties. `container` is the tab widget or tool box that `object` is a page of, else null;
// `order` may be null, and sorting views are then numbered by their present rows.
void ListStrings(QObject& object, QWidget* container, StringTable& table, ItemOrder* order,
                 std::vector<StringRef>& strings) {
  // One reference is read for every string the class may hold; only those set are copied
  // out, since each copy takes the object's and the container's guards again.
  StringRef probe{&object, nullptr, StringPlace::Self, Role::Caption, {}, {}};
  const auto offer = [&](Role role) {
    probe.role = role;
    // Set only where it changes: each assignment of a guard takes and drops a reference.
    QWidget* const page_of = NeedsContainer(role) ? container : nullptr;
    if (probe.container.data() != page_of) probe.container = page_of;
    if (StandsApart(object, probe, ReadSelf(object, probe))) strings.push_back(probe);
  };
  // A page is listed for its title even if its class has no caption. A tool button that shows an
  // action is left out, as a text set on it would compete with the action's own.
  if ((HasCaptionRole(object) && !FollowsAction(object)) || container != nullptr) {
    strings.push_back(StringRef{&object, container, StringPlace::Self, Role::Caption, {}, {}});
  }
  if (QAction* action = AsAction(object)) {
    // Leaves the function altogether, so a separator's dynamic properties are not listed either.
    if (action->isSeparator()) return;
    // An action with the text "&Open..." answers "Open" for both when neither was set. Listing
    // that would fix a copy in one language, where Qt derives it anew from each translated text.
    const QString stripped = StrippedText(action->text());
    if (action->iconText() != stripped) offer(Role::IconText);
    if (action->toolTip() != stripped) offer(Role::ToolTip);
    offer(Role::StatusTip);
    offer(Role::WhatsThis);
    offer(Role::Shortcut);
  } else if (object.isWidgetType()) {
    const StringTable::ClassStrings& held = table.Of(*object.metaObject());
    for (const Role role : held.roles) offer(role);
    if (qobject_cast<QTabWidget*>(container) != nullptr) {
      offer(Role::TabToolTip);
      offer(Role::TabWhatsThis);
    } else if (qobject_cast<QToolBox*>(container) != nullptr) {
      offer(Role::ItemToolTip);
    }
    if (held.items) ListItemStrings(object, order, strings);
  }
  // Looped over as a const list: a loop over the temporary would detach it twice.
  const QList<QByteArray> dynamic = object.dynamicPropertyNames();
  for (const QByteArray& name : dynamic) {
    if (IsQtsOwnProperty(name) ||
        object.property(name.constData()).typeId() != QMetaType::QString) {
      continue;
    }
    StringRef string{&object, nullptr, StringPlace::Self, Role::Dynamic, {}, name};
    // An empty property gets no entry. StandsApart is not asked, as Qt has no default for a
    // property the program added.
    if (!ReadSelf(object, string).isEmpty()) strings.push_back(std::move(string));
  }
}

namespace {

QString ChosenText(QObject& object) {
  if (auto* combo = qobject_cast<QComboBox*>(&object)) {
    // Text typed into an editable combo box while no entry is chosen does not count as a choice
    // and answers empty.
    return combo->currentIndex() < 0 ? QString() : combo->currentText();
  }
  const QListWidgetItem* item = static_cast<QListWidget&>(object).currentItem();
  // The current item only has the focus and may be unselected, so both are asked for.
  return item != nullptr && item->isSelected() ? item->text() : QString();
}

// Chooses the entry that reads `value` exactly; the runtime's lists refuse any other.
void Choose(QObject& object, const QString& value) {
  constexpr auto kExactly = Qt::MatchExactly | Qt::MatchCaseSensitive;
  if (auto* combo = qobject_cast<QComboBox*>(&object)) {
    // Of several entries with the same text the first is chosen. The error is thrown before
    // anything is set, so a refused value leaves the present choice as it was; the list below
    // behaves the same way.
    const int found = combo->findText(value, kExactly);
    if (found < 0) throw MakeError(kErrReadOnly);
    combo->setCurrentIndex(found);
    return;
  }
  auto& list = static_cast<QListWidget&>(object);
  const auto found = list.findItems(value, kExactly);
  if (found.isEmpty()) throw MakeError(kErrReadOnly);
  list.setCurrentItem(found.front());
}

// ChosenText and Choose take whatever is not a combo box for a list widget without a test, so this
// has to hold before either is called.
bool IsChoice(const QObject& object) {
  return qobject_cast<const QComboBox*>(&object) != nullptr ||
         qobject_cast<const QListWidget*>(&object) != nullptr;
}

}  // namespace

void AddListItem(QWidget& list, const QString& item) {
  if (auto* combo = qobject_cast<QComboBox*>(&list)) {
    // QComboBox chooses the first entry added to an empty box by itself. The state is read before
    // adding and put back after it, so filling a box chooses nothing; a choice already made is
    // kept.
    const bool none_chosen = combo->currentIndex() < 0;
    combo->addItem(item);
    if (none_chosen) combo->setCurrentIndex(-1);
  } else if (auto* widget = qobject_cast<QListWidget*>(&list)) {
    widget->addItem(item);
  }
}

bool HasProperty(const QObject& object, Property property) {
  switch (property) {
    case Property::Name:
    case Property::ToolTipText:
      return object.isWidgetType() || qobject_cast<const QAction*>(&object) != nullptr;
    case Property::Caption:
      return HasCaptionRole(object);
    case Property::Text:
      return HasTextRole(object) || IsChoice(object);
  }
  return false;
}

Text GetProperty(QObject& object, Property property) {
  // Refused first because the reads below assume a fitting object: for one that is neither widget
  // nor action, the tool tip's case would follow a null pointer.
  if (!HasProperty(object, property)) throw MakeError(kErrNotSupported);
  switch (property) {
    case Property::Name:
      return FromQString(object.objectName());
    case Property::Caption:
      // An empty reference is enough here: HasProperty has made sure that the object has a caption
      // of its own, so the container is never asked.
      return FromQString(ReadCaption(object, StringRef{}));
    case Property::Text:
      // The choice is asked first because ReadText knows combo boxes too and would answer typed
      // text, where this property means the chosen entry.
      return FromQString(IsChoice(object) ? ChosenText(object) : ReadText(object));
    case Property::ToolTipText:
      return FromQString(
          ReadSelf(object, StringRef{&object, nullptr, StringPlace::Self, Role::ToolTip, {}, {}}));
  }
  return Text();
}

void LetProperty(QObject& object, Property property, const Text& value) {
  // The name can be read but not set, and is refused like a property the object lacks.
  if (property == Property::Name || !HasProperty(object, property)) {
    throw MakeError(kErrNotSupported);
  }
  const QString text = ToQString(value);
  switch (property) {
    // Never reached, as the name was refused above; it keeps the switch complete over the enum.
    case Property::Name:
      break;
    case Property::Caption:
      return WriteCaption(object, StringRef{}, text);
    case Property::Text:
      // Choose may throw when no entry reads `text`, whereas WriteText takes any text.
      return IsChoice(object) ? Choose(object, text) : WriteText(object, text);
    case Property::ToolTipText:
      return WriteSelf(object,
                       StringRef{&object, nullptr, StringPlace::Self, Role::ToolTip, {}, {}}, text);
  }
}

}  // namespace runtimelang::forms::qt

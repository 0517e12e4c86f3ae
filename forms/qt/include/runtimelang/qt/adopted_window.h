#pragma once
// Any Qt Widgets window as a window of the engine, as it is: a QMainWindow, a QDialog,
// a window made from a .ui file. Nothing in it is wrapped, replaced or renamed.
//
//   QMainWindow window;                            // setupUi, or built in code
//   runtimelang::forms::qt::AdoptedWindow adopted(window);
//   lang.AddForm(adopted);                         // keep `adopted` as long as `lang`
//
// The window's Name is its objectName and its Caption its window title. Its controls
// are the QWidgets and QActions below it that have an objectName, depth first in the
// order of children(), which for a Designer window is the order of its .ui file; the
// pages of a QStackedWidget (a QTabWidget's among them) go in the order of their index.
// Passed over: objects without a name; Qt's own parts (names that begin with "qt_",
// and the buttons of a tab bar); the menuAction() of a QMenu, for which the menu
// stands; and everything inside a separate window below it (a QDialog whose parent is
// this window is a window of its own: adopt it too). Menus, dock widgets and tool bars
// belong to the window they sit in, floating or not. The window's own strings besides
// its title (its tool tip, status tip, what's-this...) are entries too, under its
// objectName; the window itself is no control.
//
// The controls are collected when the engine asks for them, once per LoadLang or
// SaveLang, so widgets made, deleted, renamed or moved since the window was adopted are
// seen as they are then; a widget deleted in the middle of a call is passed over. The
// window is walked again only when its tree may have changed since the last walk: the
// adopted window watches the events of every object it walked (an event filter) and
// their names, and compares the order of every stack's pages.
//
// What each control answers by name, as the engine's own controls do:
//   Name         every control: its objectName; read only. Objects of one name in the
//                window are led by the names of the ancestors that set them apart
//                ("pageNetwork/label"), so that each has entries of its own.
//   Caption      QAbstractButton, QLabel, QAction: its text; QGroupBox, QMenu: its
//                title; QDockWidget: its window title; a page of a QTabWidget or of a
//                QToolBox: its tab or item text. A separator action has none.
//   Text         QLineEdit, QTextEdit, QPlainTextEdit: the plain text.
//   ToolTipText  every control: its tool tip.
// Anything else raises RuntimeError 438, so the engine passes a control without a
// Caption over, and an exception that names a property a control lacks fails as it
// does on the engine's own windows. Texts go both ways as Qt holds them: "&" marks the
// access key and "&&" shows an "&"; a rich-text label's markup is read and written as
// it stands.

#include <memory>
#include <vector>

#include <runtimelang/export.h>
#include <runtimelang/form.h>

class QIODevice;
class QObject;
class QString;
class QWidget;

namespace runtimelang::forms::qt {

/// One string of an adopted window that the engine exchanges, as Strings() lists it.
struct AdoptedString {
  QObject* object;  // the widget or action it belongs to (an item's widget for an item,
                    // the window for its own tool tip and the like)
  Text key;         // its key in the window's section
  Text property;    // the part of the key after the object's: "Caption" for the object's
                    // own text (whose key is the object's name), "ToolTip", "Item.2"...
};

class RUNTIMELANG_EXPORT AdoptedWindow final : public Form {
 public:
  /// Adopts `window`. It may be deleted before this object: from then on the adopted
  /// window answers the name and caption it last read, has no controls and ignores
  /// writes.
  explicit AdoptedWindow(QWidget& window);
  ~AdoptedWindow() override;
  AdoptedWindow(const AdoptedWindow&) = delete;
  AdoptedWindow& operator=(const AdoptedWindow&) = delete;

  /// `Name` or `Caption`; anything else raises RuntimeError 438.
  Text Get(TextView property) override;
  void GetInto(TextView property, Text& value) override;
  bool Has(TextView property) override;
  /// `Caption` sets the window title; `Name` and anything else raise RuntimeError 438.
  void Let(TextView property, const Text& value) override;
  /// A window has no methods: raises RuntimeError 438.
  void Call(TextView method, const Text& argument) override;

  /// The controls as the window holds them now (see above).
  ControlCollection& Controls() override;

  /// The adopted window; null once it is deleted.
  QWidget* widget() const;

  /// Every string of the window the engine exchanges, in the order of its keys, as the
  /// window holds them now. Entries of exceptions are not among them.
  std::vector<AdoptedString> Strings();

  /// Marks a string of `object` as one to keep as it is: never in a template, never
  /// written by LoadLang. `property` is as AdoptedString::property says, or "*" for every
  /// string of the object. Kept in the object's dynamic property "runtimelang_notr".
  static void KeepUntranslated(QObject& object, const QString& property);

  /// Keeps as they are the strings that the Designer form in `ui` marks notr="true". A
  /// window whose form is in the resources at ":/runtimelang/ui/<objectName>.ui" (see
  /// runtimelang_keep_ui_notr in CMake) reads it by itself, and so does it the forms there
  /// of widgets in it made from forms of their own (a page set up by a Ui class of its own).
  /// Read before the window's first load or save: in a list, tree or table that sorts
  /// itself, the form's notr items are found then, by the texts setupUi gave them.
  /// Returns false, changing nothing, when `ui` is not a readable form.
  bool ReadUntranslated(QIODevice& ui);

 private:
  class Collection;
  std::unique_ptr<Collection> collection_;
};

}  // namespace runtimelang::forms::qt

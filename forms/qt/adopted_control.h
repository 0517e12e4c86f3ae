#pragma once
// One control of an adopted window: a QWidget or QAction of someone else's window, with
// the texts its kind shows to the engine. It holds the object weakly: once the object is
// gone it keeps its name and its kind, has no Caption any more, reads "" and ignores
// writes, so that a pass over the window goes on.

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include <runtimelang/object.h>

namespace runtimelang::forms::qt {

/// Which text of the object each property reaches.
enum class AdoptedKind : std::uint8_t {
  Plain,       // Name and ToolTipText only
  Button,      // QAbstractButton::text
  Label,       // QLabel::text
  Action,      // QAction::text, none for a separator
  GroupBox,    // QGroupBox::title
  Menu,        // QMenu::title
  DockWidget,  // QDockWidget::windowTitle
  LineEdit,    // QLineEdit::text as Text
  TextEdit,    // QTextEdit::toPlainText as Text
  PlainText,   // QPlainTextEdit::toPlainText as Text
  Page,        // tab text of a QTabWidget page, item text of a QToolBox page
};

/// The kind of every object of class `meta`; Plain for a widget that may still be a page.
AdoptedKind KindOfClass(const QMetaObject& meta);

class AdoptedControl final : public Object {
 public:
  /// `name` is the object's name, and stays valid as long as this control. `container`
  /// is the QTabWidget or QToolBox of a Page.
  AdoptedControl(QObject* object, AdoptedKind kind, TextView name, QWidget* container = nullptr)
      : object_(object), container_(container), name_(name), kind_(kind) {}

  Text Get(TextView property) override;
  void GetInto(TextView property, Text& value) override;
  bool Has(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;

  AdoptedKind kind() const { return kind_; }
  QObject* object() const { return object_; }

 private:
  /// The property called `name` if this kind has it; raises RuntimeError 438 otherwise.
  Property Checked(TextView name) const;
  bool HasCaptionNow() const;
  int PageIndex() const;

  QPointer<QObject> object_;
  QPointer<QWidget> container_;
  TextView name_;
  AdoptedKind kind_;
};

}  // namespace runtimelang::forms::qt

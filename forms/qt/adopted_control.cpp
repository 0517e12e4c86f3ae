#include "forms/qt/adopted_control.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>

#include "forms/qt/qt_text.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {
namespace {

bool IsTextKind(AdoptedKind kind) {
  return kind == AdoptedKind::LineEdit || kind == AdoptedKind::TextEdit ||
         kind == AdoptedKind::PlainText;
}

bool IsCaptionKind(AdoptedKind kind) { return kind != AdoptedKind::Plain && !IsTextKind(kind); }

// Multi-line texts break lines with CR LF, as the engine's own text boxes answer them;
// Qt holds a lone LF.
QString ToRuntimeLines(QString text) {
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

QString ToQtLines(TextView text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return lines;
}

}  // namespace

AdoptedKind KindOfClass(const QMetaObject& meta) {
  // None of these classes derives from another, so the order does not matter.
  const struct {
    const QMetaObject* base;
    AdoptedKind kind;
  } kinds[] = {
      {&QAbstractButton::staticMetaObject, AdoptedKind::Button},
      {&QLabel::staticMetaObject, AdoptedKind::Label},
      {&QAction::staticMetaObject, AdoptedKind::Action},
      {&QGroupBox::staticMetaObject, AdoptedKind::GroupBox},
      {&QMenu::staticMetaObject, AdoptedKind::Menu},
      {&QDockWidget::staticMetaObject, AdoptedKind::DockWidget},
      {&QLineEdit::staticMetaObject, AdoptedKind::LineEdit},
      {&QTextEdit::staticMetaObject, AdoptedKind::TextEdit},
      {&QPlainTextEdit::staticMetaObject, AdoptedKind::PlainText},
  };
  for (const auto& [base, kind] : kinds) {
    if (meta.inherits(base)) return kind;
  }
  return AdoptedKind::Plain;
}

Property AdoptedControl::Checked(TextView name) const {
  const auto property = PropertyByName(name);
  const bool has = property && (*property == Property::Name || *property == Property::ToolTipText ||
                                (*property == Property::Caption && IsCaptionKind(kind_)) ||
                                (*property == Property::Text && IsTextKind(kind_)));
  if (!has) throw MakeError(kErrNotSupported);
  return *property;
}

int AdoptedControl::PageIndex() const {
  auto* page = static_cast<QWidget*>(object_.data());
  if (auto* tabs = qobject_cast<QTabWidget*>(container_.data())) return tabs->indexOf(page);
  if (auto* box = qobject_cast<QToolBox*>(container_.data())) return box->indexOf(page);
  return -1;
}

bool AdoptedControl::HasCaptionNow() const {
  if (object_.isNull()) return false;
  switch (kind_) {
    case AdoptedKind::Action:
      return !static_cast<QAction*>(object_.data())->isSeparator();
    case AdoptedKind::Page:
      return PageIndex() >= 0;
    default:
      return IsCaptionKind(kind_);
  }
}

Text AdoptedControl::Get(TextView property) {
  Text value;
  GetInto(property, value);
  return value;
}

void AdoptedControl::GetInto(TextView name, Text& value) {
  const Property property = Checked(name);
  if (property == Property::Name) {
    value.assign(name_);
    return;
  }
  if (property == Property::Caption && !HasCaptionNow()) {
    if (object_.isNull()) {
      value.clear();
      return;
    }
    throw MakeError(kErrNotSupported);
  }
  QObject* object = object_.data();
  if (object == nullptr) {
    value.clear();
    return;
  }
  if (property == Property::ToolTipText) {
    AssignQString(value, kind_ == AdoptedKind::Action ? static_cast<QAction*>(object)->toolTip()
                                                      : static_cast<QWidget*>(object)->toolTip());
    return;
  }
  switch (kind_) {
    case AdoptedKind::Button:
      return AssignQString(value, static_cast<QAbstractButton*>(object)->text());
    case AdoptedKind::Label:
      return AssignQString(value, static_cast<QLabel*>(object)->text());
    case AdoptedKind::Action:
      return AssignQString(value, static_cast<QAction*>(object)->text());
    case AdoptedKind::GroupBox:
      return AssignQString(value, static_cast<QGroupBox*>(object)->title());
    case AdoptedKind::Menu:
      return AssignQString(value, static_cast<QMenu*>(object)->title());
    case AdoptedKind::DockWidget:
      return AssignQString(value, static_cast<QDockWidget*>(object)->windowTitle());
    case AdoptedKind::Page:
      if (auto* tabs = qobject_cast<QTabWidget*>(container_.data())) {
        return AssignQString(value, tabs->tabText(PageIndex()));
      }
      return AssignQString(value, static_cast<QToolBox*>(container_.data())->itemText(PageIndex()));
    case AdoptedKind::LineEdit:
      return AssignQString(value, static_cast<QLineEdit*>(object)->text());
    case AdoptedKind::TextEdit:
      return AssignQString(value, ToRuntimeLines(static_cast<QTextEdit*>(object)->toPlainText()));
    case AdoptedKind::PlainText:
      return AssignQString(value,
                           ToRuntimeLines(static_cast<QPlainTextEdit*>(object)->toPlainText()));
    case AdoptedKind::Plain:
      break;
  }
  throw MakeError(kErrNotSupported);  // not reached: Checked let no other property through
}

bool AdoptedControl::Has(TextView name) {
  const auto property = PropertyByName(name);
  if (!property) return false;
  switch (*property) {
    case Property::Name:
    case Property::ToolTipText:
      return true;
    case Property::Caption:
      return HasCaptionNow();
    case Property::Text:
      return IsTextKind(kind_);
  }
  return false;
}

void AdoptedControl::Let(TextView name, const Text& value) {
  const Property property = Checked(name);
  if (property == Property::Name) throw MakeError(kErrNotSupported);
  QObject* object = object_.data();
  if (object == nullptr) return;  // gone: the pass goes on
  if (property == Property::Caption && !HasCaptionNow()) throw MakeError(kErrNotSupported);
  if (property == Property::ToolTipText) {
    if (kind_ == AdoptedKind::Action) {
      static_cast<QAction*>(object)->setToolTip(ToQString(value));
    } else {
      static_cast<QWidget*>(object)->setToolTip(ToQString(value));
    }
    return;
  }
  switch (kind_) {
    case AdoptedKind::Button:
      return static_cast<QAbstractButton*>(object)->setText(ToQString(value));
    case AdoptedKind::Label:
      return static_cast<QLabel*>(object)->setText(ToQString(value));
    case AdoptedKind::Action:
      return static_cast<QAction*>(object)->setText(ToQString(value));
    case AdoptedKind::GroupBox:
      return static_cast<QGroupBox*>(object)->setTitle(ToQString(value));
    case AdoptedKind::Menu:
      return static_cast<QMenu*>(object)->setTitle(ToQString(value));
    case AdoptedKind::DockWidget:
      return static_cast<QDockWidget*>(object)->setWindowTitle(ToQString(value));
    case AdoptedKind::Page:
      if (auto* tabs = qobject_cast<QTabWidget*>(container_.data())) {
        return tabs->setTabText(PageIndex(), ToQString(value));
      }
      return static_cast<QToolBox*>(container_.data())->setItemText(PageIndex(), ToQString(value));
    case AdoptedKind::LineEdit:
      return static_cast<QLineEdit*>(object)->setText(ToQString(value));
    case AdoptedKind::TextEdit:
      return static_cast<QTextEdit*>(object)->setPlainText(ToQtLines(value));
    case AdoptedKind::PlainText:
      return static_cast<QPlainTextEdit*>(object)->setPlainText(ToQtLines(value));
    case AdoptedKind::Plain:
      break;
  }
  throw MakeError(kErrNotSupported);  // not reached: Checked let no other property through
}

void AdoptedControl::Call(TextView, const Text&) { throw MakeError(kErrNotSupported); }

}  // namespace runtimelang::forms::qt

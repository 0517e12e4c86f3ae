/*
 * The constructor fills windows_ and controls_ in step, one entry per form, so the same index
 * names a window and its controls. It sets exactly one of an AdoptedControl's two pointers, and
 * the accessors choose their branch by testing action first. Widgets, actions and menus are
 * children of their window, which deletes them, so the raw pointers in controls_ hold only while
 * windows_ does. As with all Qt widgets, the application object must exist first.
 */
#include "bench/adopted_windows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace runtimelang::bench {
namespace {

constexpr int kColumns = 10;

enum class Kind { Label, Button, CheckBox, Action };

// The order of Kind decides the mix: control 41 gives 41 % 4 = 1, a Button, and control 43 gives
// 3, an Action.
Kind KindOf(int control) { return static_cast<Kind>(control % 4); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString AdoptedControl::name() const {
  return action != nullptr ? action->objectName() : widget->objectName();
}

void AdoptedControl::SetText(const QString& text) const {
  if (action != nullptr) {
    action->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else {
    // The unchecked cast holds because the constructor makes only push buttons and check boxes
    // besides labels, and both derive from QAbstractButton. Another kind of widget needs its own
    // branch here and in text().
    static_cast<QAbstractButton*>(widget)->setText(text);
  }
}

QString AdoptedControl::text() const {
  if (action != nullptr) return action->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return static_cast<QAbstractButton*>(widget)->text();
}

void AdoptedControl::SetToolTip(const QString& text) const {
  if (action != nullptr) {
    action->setToolTip(text);
  } else {
    widget->setToolTip(text);
  }
}

// For an action with no tool tip of its own, Qt returns one made from its text, so an empty result
// cannot be used to tell which actions have none.
QString AdoptedControl::ToolTip() const {
  return action != nullptr ? action->toolTip() : widget->toolTip();
}

AdoptedWindows::AdoptedWindows(const Shape& shape) : shape_(shape) {
  for (int f = 0; f < shape.Forms(); ++f) {
    auto& window = *windows_.emplace_back(std::make_unique<QWidget>());
    window.setObjectName(Q(FormName(f)));
    window.setWindowTitle(Q(FormCaption(Language::A, f)));
    auto* grid = new QGridLayout(&window);
    auto* menu = new QMenu(&window);  // unnamed: not a control of its own
    std::vector<AdoptedControl>& controls = controls_.emplace_back();
    for (int c = shape.FirstControl(f); c < shape.EndControl(f); ++c) {
      const QString name = Q(ControlName(c));
      const QString caption = Q(Caption(Language::A, c));
      AdoptedControl control;
      switch (KindOf(c)) {
        case Kind::Label:
          control.widget = new QLabel(caption, &window);
          break;
        case Kind::Button:
          control.widget = new QPushButton(caption, &window);
          break;
        case Kind::CheckBox:
          control.widget = new QCheckBox(caption, &window);
          break;
        case Kind::Action:
          control.action = new QAction(caption, &window);
          menu->addAction(control.action);
          break;
      }
      if (control.widget != nullptr) {
        control.widget->setObjectName(name);
        // The place counts actions too, so their cells stay empty: place 37 goes to row 3, column
        // 7, whatever came before it.
        const int place = c - shape.FirstControl(f);
        grid->addWidget(control.widget, place / kColumns, place % kColumns);
      } else {
        control.action->setObjectName(name);
      }
      if (HasToolTip(c)) control.SetToolTip(Q(ToolTip(Language::A, c)));
      controls.push_back(control);
    }
    // Qt would otherwise put off applying the style until the window is first shown, and these
    // windows stay hidden.
    window.ensurePolished();
    grid->activate();  // laid out as a shown window would be, outside every measurement
  }
  Settle();
}

AdoptedWindows::~AdoptedWindows() {
  // Pending events go out while their receivers still exist. Deferred deletions are asked for by
  // type below, because a plain sendPostedEvents() may leave them queued.
  Settle();
  windows_.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AdoptedWindows::Settle() { QCoreApplication::sendPostedEvents(); }

// Looks at one control only, the last in the shape's order, so there must be at least one window
// with one control. With n = 1000 that is control 999, an action.
bool AdoptedWindows::Shows(Language language) const {
  return controls_.back().back().text() == Q(Caption(language, shape_.n - 1));
}

}  // namespace runtimelang::bench

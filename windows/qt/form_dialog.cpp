#include "windows/qt/form_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_map>

#include "forms/qt/qt_text.h"
#include "windows/qt/control_factory.h"
#include "windows/qt/twips.h"

namespace runtimelang::forms::qt {
namespace {

// The bare part of the window: what no control covers.
class ClientArea final : public QWidget {
 public:
  ClientArea(QWidget* parent, EventSink& sink) : QWidget(parent), sink_(sink) {
    setMouseTracking(true);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    event->accept();
    sink_.Fire(Window::kForm, Event::MouseMove);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    sink_.Fire(Window::kForm, Event::MouseDown);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    const bool over = rect().contains(event->position().toPoint());
    sink_.Fire(Window::kForm, Event::MouseUp);
    if (over) sink_.Fire(Window::kForm, Event::Click);
  }

 private:
  EventSink& sink_;
};

Qt::WindowFlags FlagsOf(const FormLayout& layout) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  if (layout.border == FormBorder::FixedTool) return flags | Qt::Tool;
  flags |= Qt::WindowSystemMenuHint;
  return flags | (layout.show_in_taskbar ? Qt::Window : Qt::Dialog);
}

bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::CommandButton ||
         kind == ControlKind::ComboBox || kind == ControlKind::ListBox ||
         kind == ControlKind::CheckBox;
}

}  // namespace

FormDialog::FormDialog(Window& window)
    : QDialog(nullptr, FlagsOf(window.layout())), window_(window) {
  Build();
}

FormDialog::~FormDialog() = default;

void FormDialog::Build() {
  const FormLayout& layout = window_.layout();
  setWindowTitle(ToQString(layout.caption));
  // The controls' sizes were made for a small sans-serif face of 8 points.
  QFont small = font();
  small.setPixelSize(11);
  small.setStretch(QFont::SemiCondensed);
  setFont(small);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setSizeConstraint(QLayout::SetFixedSize);
  client_ = new ClientArea(this, *this);
  client_->setFixedSize(Pixels(layout.client_width), Pixels(layout.client_height));
  column->addWidget(client_);

  // Frames and menus come before what they hold; only they are looked up by name.
  std::unordered_map<Text, QWidget*> frames;
  std::unordered_map<Text, QMenu*> menus;
  QMenuBar* menu_bar = nullptr;
  controls_.reserve(layout.controls.size());
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlLayout& row = layout.controls[i];
    const int index = static_cast<int>(i);
    if (row.kind == ControlKind::Menu) {
      if (menu_bar == nullptr) {
        menu_bar = new QMenuBar(this);
        column->setMenuBar(menu_bar);
      }
      QMenu* menu = menu_bar->addMenu(ToQString(row.text));
      menus[row.name] = menu;
      controls_.push_back(MakeMenuControl(menu, index, *this));
    } else if (row.kind == ControlKind::MenuItem || row.kind == ControlKind::Separator) {
      controls_.push_back(MakeMenuItemControl(row, index, menus.at(row.parent), *this));
    } else {
      QWidget* parent = row.parent.empty() ? client_ : frames.at(row.parent);
      controls_.push_back(MakeWidgetControl(row, index, parent, *this));
      auto* widget = static_cast<QWidget*>(controls_.back()->object());
      if (row.kind == ControlKind::Frame) frames[row.name] = widget;
      if (row.kind == ControlKind::CommandButton) {
        if (row.flags & kDefault) default_ = static_cast<QPushButton*>(widget);
        if (row.flags & kCancel) cancel_ = static_cast<QPushButton*>(widget);
      }
    }
  }
  OrderTabs();
  for (auto& control : controls_) control->Settle();
  // Freeing a widget that still has an event waiting in the queue scans the whole queue.
  // Every new widget waits for its polish: polish them now, or dropping a window of many
  // controls that no event loop has seen yet would take quadratic time.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
}

// Focus moves in the order of the tab places. Labels and frames hold a place but take
// no focus; the access key of a label moves the focus to the next control after it
// that can take it.
void FormDialog::OrderTabs() {
  const FormLayout& layout = window_.layout();
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    if (layout.controls[i].tab >= 0) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return layout.controls[a].tab < layout.controls[b].tab;
  });
  auto widget_at = [&](std::size_t i) { return static_cast<QWidget*>(controls_[i]->object()); };
  auto focusable = [&](std::size_t i) {
    return TakesFocus(layout.controls[i].kind) && (layout.controls[i].flags & kDisabled) == 0;
  };

  QWidget* previous = nullptr;
  QWidget* first = nullptr;
  for (std::size_t i : order) {
    if (!TakesFocus(layout.controls[i].kind)) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget_at(i));
    previous = widget_at(i);
    if (first == nullptr && focusable(i)) first = previous;
  }
  if (first != nullptr) first->setFocus();

  // One walk backwards, twice round, finds for every place the next focusable one
  // after it, wrapping at the end.
  QWidget* next = nullptr;
  for (std::size_t k = 2 * order.size(); k-- > 0;) {
    const std::size_t i = order[k % order.size()];
    if (k < order.size()) {
      if (auto* label = qobject_cast<QLabel*>(widget_at(i)); label != nullptr && next != nullptr) {
        label->setBuddy(next);
      }
    }
    if (focusable(i)) next = widget_at(i);
  }
}

Text FormDialog::Caption() { return FromQString(windowTitle()); }

void FormDialog::SetCaption(const Text& caption) { setWindowTitle(ToQString(caption)); }

void FormDialog::Show() {
  if (!isVisible()) {
    PlaceOverOwner();
    show();
  }
  raise();
  activateWindow();
}

void FormDialog::ShowModal() {
  PlaceOverOwner();
  setWindowModality(Qt::ApplicationModal);
  exec();  // may come back with this dialog already deleted: touch nothing after it
}

void FormDialog::PlaceOverOwner() {
  if (window_.layout().position != FormPosition::CentreOwner) return;
  QWidget* owner = QApplication::activeWindow();
  if (owner == nullptr || owner == this) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top != this && top->isVisible() && dynamic_cast<FormDialog*>(top) != nullptr) {
        owner = top;
        break;
      }
    }
  }
  if (owner == nullptr || owner == this) return;
  adjustSize();
  move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void FormDialog::Dispose() {
  disposed_ = true;
  if (isVisible()) done(QDialog::Rejected);  // also ends a modal showing
  // The widgets of a window shown wait for their update; see Build.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
  deleteLater();
}

void FormDialog::Fire(int control, Event event) {
  if (!disposed_) window_.Fire(control, event);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // A focused button that is not the default one lets Enter through to here.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* pressed = focused != nullptr ? focused : default_;
    if (pressed != nullptr && pressed->isEnabled()) pressed->click();
    event->accept();
    return;
  }
  if (plain && key == Qt::Key_Escape) {
    if (cancel_ != nullptr && cancel_->isEnabled()) cancel_->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// A dialog centres itself on the screen when first shown, and the window manager then
// takes that for a place the user chose and no longer places the window itself. A
// window the system places is left where the window manager puts it.
void FormDialog::showEvent(QShowEvent* event) {
  if (window_.layout().position == FormPosition::SystemDefault) {
    QWidget::showEvent(event);  // NOLINT(bugprone-parent-virtual-call): not QDialog's, that centres
  } else {
    QDialog::showEvent(event);
  }
}

void FormDialog::closeEvent(QCloseEvent* event) {
  if (disposed_ || window_.CloseRequested()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// QDialog rejects on its own for a few platform actions; they close like the close box.
void FormDialog::reject() {
  if (!disposed_) window_.CloseRequested();
}

}  // namespace runtimelang::forms::qt

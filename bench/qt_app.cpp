/*
 * Builds a shape's forms as real Qt windows and registers them with the engine. The constructor
 * first makes all the layouts, then loads a window from each and notes the widget behind every
 * control, so that Shows can read the screen's text without asking the engine. Settle delivers
 * what Qt has queued, and the destructor relies on it before taking the windows down.
 */
#include "bench/qt_app.h"

#include <QCoreApplication>

#include "bench/memory_app.h"
#include "bench/workspace.h"
#include "windows/qt/form_dialog.h"

namespace runtimelang::bench {
namespace {

constexpr int kColumns = 10;  // a form's controls stand in a grid of ten columns
constexpr int kCellWidth = 1800, kCellHeight = 375;  // twips
// Smaller than the cell, which leaves gaps of 105 twips across and 60 down.
constexpr int kWidth = 1695, kHeight = 315;

forms::FormLayout Layout(const Shape& shape, int form) {
  forms::FormLayout layout{.name = Wide(FormName(form)),
                           .caption = Wide(FormCaption(Language::A, form)),
                           .client_width = kColumns * kCellWidth,
                           .client_height = kControlsPerForm / kColumns * kCellHeight};
  for (int c = shape.FirstControl(form); c < shape.EndControl(form); ++c) {
    // Counted from the form's first control: place 23 is column 3 of row 2, so left is 5400 and
    // top 750.
    const int place = c - shape.FirstControl(form);
    const bool button = HasToolTip(c);
    layout.controls.push_back({
        .name = Wide(ControlName(c)),
        .kind = button ? forms::ControlKind::CommandButton : forms::ControlKind::Label,
        .text = Wide(Caption(Language::A, c)),
        .left = place % kColumns * kCellWidth,
        .top = place / kColumns * kCellHeight,
        .width = kWidth,
        .height = kHeight,
        .tab = place,
        .tool_tip = button ? Wide(ToolTip(Language::A, c)) : forms::Text(),
    });
  }
  return layout;
}

}  // namespace

QtApp::QtApp(const Shape& shape)
    : shape_(shape),
      runtime_(Wide(Workspace::Instance().directory().string())),
      toolkit_(u"bench", runtime_.AppPath()),
      program_(toolkit_),
      lang_(runtime_) {
  layouts_.reserve(static_cast<std::size_t>(shape.Forms()));  // windows keep references
  for (int f = 0; f < shape.Forms(); ++f) layouts_.push_back(Layout(shape, f));
  for (const forms::FormLayout& layout : layouts_) {
    auto& window = *windows_.emplace_back(std::make_unique<forms::Window>(program_, layout));
    window.Controls();  // loads it: built hidden, outside every measurement
    auto& host = dynamic_cast<forms::qt::FormDialog&>(window.Host());
    std::vector<Widget>& widgets = widgets_.emplace_back();
    for (std::size_t c = 0; c < layout.controls.size(); ++c) {
      QObject* object = host.Control(c).object();
      // qobject_cast gives null for the wrong type, so a label fills only the first pointer and a
      // button only the second; Shows chooses by that.
      widgets.push_back({qobject_cast<QLabel*>(object), qobject_cast<QAbstractButton*>(object)});
    }
    lang_.AddForm(window);
  }
  AddExceptions(lang_, shape);
  Settle();
}

// Sends the posted events at once, with no need of a running event loop.
void QtApp::Settle() { QCoreApplication::sendPostedEvents(); }

QtApp::~QtApp() {
  Settle();
  windows_.clear();  // before the program they belong to
  // Outside an event loop, objects given to deleteLater go only when this event type is asked for
  // by name; the plain call in Settle does not free them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* QtApp::dialog(int index) const {
  // Null when the window has no loaded host or the host is not a FormDialog.
  return dynamic_cast<forms::qt::FormDialog*>(
      windows_[static_cast<std::size_t>(index)]->LoadedHost());
}

bool QtApp::Shows(Language language) const {
  const std::vector<Widget>& last = widgets_.back();
  const QString text =
      last.back().label != nullptr ? last.back().label->text() : last.back().button->text();
  return text == QString::fromStdString(Caption(language, shape_.n - 1));
}

}  // namespace runtimelang::bench

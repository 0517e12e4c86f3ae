/*
 * Shows a caption in a QLabel that turns mouse events into runtime events, and refits its size
 * after a change of text or font when the layout asks for auto-size.
 */
#include "windows/qt/label_control.h"

#include <QMouseEvent>

#include "forms/qt/qt_text.h"

namespace runtimelang::forms::qt {
namespace {

// Down, up, and a click when the button comes up over the label: the order in which
// the runtime reports them. The label keeps the mouse from the press to the release.
class MouseLabel final : public QLabel {
 public:
  MouseLabel(QWidget* parent, EventSink& sink, int index)
      : QLabel(parent), sink_(sink), index_(index) {
    setMouseTracking(true);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    // Accepted so that the event does not go on to the parent, where the client area would fire it
    // again for the form.
    event->accept();
    sink_.Fire(index_, Event::MouseMove);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    sink_.Fire(index_, Event::MouseDown);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // Worked out before MouseUp fires, as its handler may resize the label. In a label 100 pixels
    // wide, x = 99 is over it and x = 100 is not.
    const bool over = rect().contains(event->position().toPoint());
    sink_.Fire(index_, Event::MouseUp);
    if (over) sink_.Fire(index_, Event::Click);
  }

 private:
  EventSink& sink_;
  int index_;
};

}  // namespace

LabelControl::LabelControl(const ControlLayout& layout, int index, QWidget* parent, EventSink& sink)
    : WidgetControl(new MouseLabel(parent, sink, index)),
      label_(static_cast<QLabel*>(object())),
      auto_size_((layout.flags & kAutoSize) != 0) {
  // Otherwise Qt would guess, and show a caption that looks like HTML as markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(((layout.flags & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                       Qt::AlignTop);
  label_->setWordWrap((layout.flags & kWordWrap) != 0);
  if (layout.flags & kBorder) {
    label_->setFrameShape(QFrame::Box);
    label_->setFrameShadow(QFrame::Plain);
    label_->setLineWidth(1);
  }
  Place(label_, layout);
  // Set on the label directly, so no Fit yet: Settle does the first one.
  label_->setText(ToQString(layout.text));
  if (layout.flags & kButtonFace) SetBackColor(Color::ButtonFace());
}

void LabelControl::SetText(const QString& text) {
  label_->setText(text);
  Fit();
}

void LabelControl::SetFontBold(bool bold) {
  WidgetControl::SetFontBold(bold);
  Fit();
}

void LabelControl::Fit() {
  if (auto_size_) label_->resize(label_->sizeHint());
}

}  // namespace runtimelang::forms::qt

/*
 * Builds a popup that edits one of the entries it was given and hands the text to the accept
 * callback. The constructor lays out the widgets and calls Choose(0); a change in the key box
 * calls Choose again, so labels and text field are filled in one place. Enter and the OK button
 * both end in AcceptText, which closes the popup on an empty answer and otherwise shows the answer
 * as the reason. FitText follows each text change and resizes the popup with the field.
 */
#include "translate/entry_editor.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace runtimelang::translate {
namespace {

constexpr int kSlack = 2;  // pixels below the last line, so that it never scrolls by a bit

}  // namespace

// `entries` must hold at least one entry, since Choose(0) at the end reads the first without a
// test.
EntryEditor::EntryEditor(std::vector<Entry> entries, QRect anchor, Accept accept)
    : QFrame(nullptr, Qt::Popup),
      entries_(std::move(entries)),
      accept_(std::move(accept)),
      where_(new QLabel(this)),
      designed_(new QLabel(this)),
      text_(new QPlainTextEdit(this)),
      message_(new QLabel(this)) {
  setObjectName(QStringLiteral("translateEditor"));
  setProperty("runtimelangLeaveOut", true);
  // Each close() also deletes the editor, so a plain pointer kept to it dangles afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  where_->setObjectName(QStringLiteral("translateWhere"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(where_);
  if (entries_.size() > 1) {
    keys_ = new QComboBox(this);
    keys_->setObjectName(QStringLiteral("translateKey"));
    for (const Entry& entry : entries_) {
      keys_->addItem(QStringLiteral("%1 (%2)").arg(entry.key, PropertyName(entry.property)));
    }
    // Connected after the items are in: the first addItem already changes the current index and
    // would call Choose on a half-built layout.
    QObject::connect(keys_, &QComboBox::currentIndexChanged, this, [this](int i) { Choose(i); });
    layout->addWidget(keys_);
  }
  designed_->setObjectName(QStringLiteral("translateTemplate"));
  designed_->setTextFormat(Qt::PlainText);
  designed_->setWordWrap(true);
  layout->addWidget(designed_);
  text_->setObjectName(QStringLiteral("translateText"));
  text_->setMinimumWidth(320);
  text_->setTabChangesFocus(true);
  text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  text_->installEventFilter(this);
  QObject::connect(text_, &QPlainTextEdit::textChanged, this, [this] { FitText(); });
  layout->addWidget(text_);
  message_->setObjectName(QStringLiteral("translateMessage"));
  message_->setStyleSheet(QStringLiteral("color: #b00020"));
  message_->setWordWrap(true);
  message_->hide();
  layout->addWidget(message_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] { AcceptText(); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
  layout->addWidget(buttons);
  Choose(0);

  adjustSize();
  // Under what was clicked where the screen has room, else above it.
  QPoint at = anchor.isEmpty() ? QCursor::pos() : anchor.bottomLeft() + QPoint(0, 2);
  if (const QScreen* screen = QGuiApplication::screenAt(at)) {
    const QRect room = screen->availableGeometry();
    // With a screen of rows 0 to 1079, an anchor of rows 1000 to 1020 and a height of 200, `at`
    // starts at 1022; 1222 is past the bottom, so the popup moves to 800.
    if (at.y() + height() > room.bottom()) at.setY(std::max(room.top(), anchor.top() - height()));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids, when the popup is wider than the screen.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
  }
  move(at);
}

void EntryEditor::Choose(int index) {
  const Entry& entry = entries_[static_cast<std::size_t>(index)];
  // This label shows markup, so names are escaped; the template's label is set to plain text
  // instead.
  where_->setText(QStringLiteral("<b>%1</b> · %2")
                      .arg(entry.section.toHtmlEscaped(), entry.key.toHtmlEscaped()));
  designed_->setText(QStringLiteral("Template: %1").arg(entry.designed));
  // A translation to change, or the template's text to type over.
  text_->setPlainText(entry.translation && !entry.translation->isEmpty() ? *entry.translation
                                                                         : entry.designed);
  text_->selectAll();
  text_->setFocus();
  FitText();
  message_->hide();
}

void EntryEditor::AcceptText() {
  const int index = keys_ != nullptr ? keys_->currentIndex() : 0;
  const QString why = accept_(entries_[static_cast<std::size_t>(index)], text_->toPlainText());
  if (why.isEmpty()) {
    close();
    return;
  }
  message_->setText(QStringLiteral("Not written: %1").arg(why));
  message_->show();
  adjustSize();
}

void EntryEditor::FitText() {
  // The plain text layout counts the document's height in lines, wrapped ones included.
  const int lines = static_cast<int>(text_->document()->size().height());
  const int shown = std::clamp(lines, 1, kMaxLines);
  // Three lines at a spacing of 16, a margin of 4 and a frame of 1 give 48 + 8 + 2 + 2 = 60.
  const int height = shown * text_->fontMetrics().lineSpacing() +
                     2 * static_cast<int>(text_->document()->documentMargin()) +
                     2 * text_->frameWidth() + kSlack;
  text_->setVerticalScrollBarPolicy(lines > kMaxLines ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
  // Typing within a line stops here, without a new layout of the popup.
  if (text_->height() == height && text_->minimumHeight() == height) return;
  text_->setFixedHeight(height);
  adjustSize();
}

bool EntryEditor::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees Enter before the field would insert a line break; true keeps the key from it.
  if (watched != text_ || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  if (key.modifiers().testFlag(Qt::ShiftModifier)) {
    text_->insertPlainText(QStringLiteral("\n"));
  } else {
    AcceptText();
  }
  return true;
}

void EntryEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace runtimelang::translate

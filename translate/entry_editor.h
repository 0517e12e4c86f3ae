#pragma once
// The small editor that opens in place over what the translator clicked: the window and
// key, the template's text, the translation to type. Accept writes it; a refusal shows
// in the editor, which stays open with the text as typed.
//
// Keys. Enter (or Ctrl+Enter) accepts and Esc cancels, as in a one-line field; Shift+Enter
// breaks the line. The text field grows with the lines of its text, up to kMaxLines.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRect>
#include <functional>
#include <vector>

#include "translate/entry_model.h"

namespace runtimelang::translate {

class EntryEditor final : public QFrame {
 public:
  /// The most lines the text field shows before it scrolls.
  static constexpr int kMaxLines = 8;

  /// Writes `text` as the translation of `entry`; answers "" when done, else why not.
  using Accept = std::function<QString(const Entry& entry, const QString& text)>;

  /// An editor of `entries` (of one object: its caption, its tool tip, ...), the first
  /// one chosen, shown at `anchor` (global coordinates; under it where there is room).
  EntryEditor(std::vector<Entry> entries, QRect anchor, Accept accept);

  /// Accepts the text as typed: what Enter and the OK button do.
  void AcceptText();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int index);
  /// Makes the text field as high as its lines, kMaxLines at most.
  void FitText();

  std::vector<Entry> entries_;
  Accept accept_;
  QLabel* where_;
  QComboBox* keys_ = nullptr;
  QLabel* designed_;
  QPlainTextEdit* text_;
  QLabel* message_;
};

}  // namespace runtimelang::translate

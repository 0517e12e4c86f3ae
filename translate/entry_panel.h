#pragma once
// The panel beside the adopted windows: the entries of one window with the template's
// text and the translation, filterable, the untranslated and missing ones marked; the
// window's progress; "Next untranslated", "Undo" and whether a click edits.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "translate/entry_model.h"

namespace runtimelang::translate {

class EntryPanel final : public QWidget {
 public:
  struct Actions {
    std::function<void(const Entry&)> edit;
    std::function<void()> undo;
  };

  EntryPanel(const EntryModel& model, Actions actions);

  /// Shows the entries as the model has them now; the chosen window, entry and filter stay.
  void Update();
  /// Shows the entries of window `section`, with `key` chosen when it is one of them.
  void ShowWindow(const QString& section, const QString& key = {});
  /// Chooses the next entry after the chosen one that is untranslated or missing, in the
  /// window's order and round to the first, and opens the editor on it; false when none.
  bool EditNextUntranslated();
  /// Says `message` in the panel's status line.
  void SetStatus(const QString& message);

  /// Whether a click on an adopted window opens the editor (else it goes to the program).
  bool ClickEdits() const { return clicks_->isChecked(); }
  void SetUndoable(bool undoable) { undo_->setEnabled(undoable); }
  /// The window shown; its entries' progress line.
  QString section() const { return windows_->currentText(); }
  QString ProgressText() const { return progress_->text(); }

 private:
  void Fill();
  /// What the list shows when filled now: the file, the window, its entries.
  QStringList Shown() const;
  const Entry* Chosen() const;

  const EntryModel& model_;
  Actions actions_;
  QLabel* file_;
  QComboBox* windows_;
  QLabel* progress_;
  QProgressBar* bar_;
  QLineEdit* filter_;
  QTreeWidget* list_;
  QPushButton* next_;
  QPushButton* undo_;
  QCheckBox* clicks_;
  QLabel* status_;
  QStringList shown_;  // Shown() as the list was filled last
};

}  // namespace runtimelang::translate

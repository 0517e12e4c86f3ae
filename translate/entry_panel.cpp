/*
 * Lists one window's entries in a filterable tree and passes edits and undo on to the callbacks it
 * was given. Update compares the model with the snapshot that Fill stored last and refills only on
 * a difference, while a new window or filter calls Fill directly. Rows hold no pointer to their
 * entry: Chosen looks it up again by window name and key column, so a model refresh leaves nothing
 * dangling in the list. The model is held by reference and must outlive the panel.
 */
#include "translate/entry_panel.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

namespace runtimelang::translate {
namespace {

// The order must match the header labels and the texts Fill gives each row; Fill also colours a
// row by counting from the first column to the last.
enum Column { kMark, kKey, kTemplate, kTranslation };

// The word is shown in the first column and is also what the filter is matched against. States
// that need no work have none.
QString MarkOf(EntryState state) {
  switch (state) {
    case EntryState::Untranslated:
      return QStringLiteral("untranslated");
    case EntryState::Missing:
      return QStringLiteral("missing");
    case EntryState::Translated:
    case EntryState::Nothing:
      break;
  }
  return {};
}

// A text on one row of the list: each line break shown as a sign of its own.
QString OneLine(QString text) {
  // The pair goes first: replacing "\n" alone would leave the "\r" of "\r\n" in the row.
  return text.replace(QLatin1String("\r\n"), QStringLiteral(" \u21B5 "))
      .replace(QLatin1Char('\n'), QStringLiteral(" \u21B5 "));
}

// Decides both which rows are coloured and where EditNextUntranslated stops, so the two agree.
bool NeedsWork(EntryState state) {
  return state == EntryState::Untranslated || state == EntryState::Missing;
}

}  // namespace

EntryPanel::EntryPanel(const EntryModel& model, Actions actions)
    : QWidget(nullptr, Qt::Tool),
      model_(model),
      actions_(std::move(actions)),
      file_(new QLabel(this)),
      windows_(new QComboBox(this)),
      progress_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      filter_(new QLineEdit(this)),
      list_(new QTreeWidget(this)),
      next_(new QPushButton(QStringLiteral("&Next untranslated"), this)),
      undo_(new QPushButton(QStringLiteral("&Undo"), this)),
      clicks_(new QCheckBox(QStringLiteral("&Click edits (Ctrl+click uses the program)"), this)),
      status_(new QLabel(this)) {
  setObjectName(QStringLiteral("translatePanel"));
  // The mode's windows are no program windows for a face that adopts every window.
  setProperty("runtimelangLeaveOut", true);
  setWindowTitle(QStringLiteral("Translate"));
  windows_->setObjectName(QStringLiteral("translateWindows"));
  progress_->setObjectName(QStringLiteral("translateProgress"));
  filter_->setObjectName(QStringLiteral("translateFilter"));
  filter_->setPlaceholderText(QStringLiteral("Filter keys and texts"));
  filter_->setClearButtonEnabled(true);
  list_->setObjectName(QStringLiteral("translateEntries"));
  list_->setHeaderLabels({QString(), QStringLiteral("Key"), QStringLiteral("Template"),
                          QStringLiteral("Translation")});
  list_->setRootIsDecorated(false);
  list_->setAlternatingRowColors(false);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->header()->setSectionResizeMode(kTemplate, QHeaderView::Stretch);
  list_->header()->setSectionResizeMode(kTranslation, QHeaderView::Stretch);
  next_->setObjectName(QStringLiteral("translateNext"));
  undo_->setObjectName(QStringLiteral("translateUndo"));
  // Off until SetUndoable turns it on.
  undo_->setEnabled(false);
  clicks_->setObjectName(QStringLiteral("translateClicks"));
  clicks_->setChecked(true);
  status_->setObjectName(QStringLiteral("translateStatus"));
  status_->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file_);
  layout->addWidget(windows_);
  layout->addWidget(progress_);
  layout->addWidget(bar_);
  layout->addWidget(filter_);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(next_);
  buttons->addWidget(undo_);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addWidget(clicks_);
  layout->addWidget(status_);
  resize(560, 520);

  QObject::connect(windows_, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
  QObject::connect(filter_, &QLineEdit::textChanged, this, [this] { Fill(); });
  QObject::connect(list_, &QTreeWidget::itemActivated, this, [this] {
    if (const Entry* entry = Chosen()) actions_.edit(*entry);
  });
  QObject::connect(next_, &QPushButton::clicked, this, [this] {
    if (!EditNextUntranslated())
      SetStatus(QStringLiteral("Every entry of this window is translated."));
  });
  QObject::connect(undo_, &QPushButton::clicked, this, [this] { actions_.undo(); });
  // The shortcut does not depend on the button being enabled, so the undo callback must cope with
  // having nothing to undo.
  auto* undo_key = new QShortcut(QKeySequence::Undo, this);
  QObject::connect(undo_key, &QShortcut::activated, this, [this] { actions_.undo(); });
  // The first call always fills the list: shown_ is still empty, while Shown() holds at least the
  // file name and the window name.
  Update();
}

void EntryPanel::Update() {
  file_->setText(model_.file().empty()
                     ? QStringLiteral("No language in use yet")
                     : QStringLiteral("Language in use: %1").arg(model_.FileName()));
  QStringList sections;
  for (const Entry& entry : model_.entries()) {
    if (!sections.contains(entry.section)) sections.append(entry.section);
  }
  QStringList shown;
  for (int i = 0; i < windows_->count(); ++i) shown.append(windows_->itemText(i));
  if (shown != sections) {
    const QString chosen = windows_->currentText();
    // Clearing and adding items would each signal a new index and run Fill on a half-filled box.
    // The comparison at the end of Update does the refill instead.
    const QSignalBlocker quiet(windows_);
    windows_->clear();
    windows_->addItems(sections);
    // A chosen window that is gone gives -1, which becomes 0, the first window.
    windows_->setCurrentIndex(std::max(0, static_cast<int>(sections.indexOf(chosen))));
  }
  // The model is refreshed twice a second: the list is filled again only when what it
  // shows changed, so that its scrolling and editing are left alone.
  if (Shown() != shown_) Fill();
}

QStringList EntryPanel::Shown() const {
  QStringList shown{model_.FileName(), windows_->currentText()};
  for (const Entry& entry : model_.entries()) {
    if (entry.section != windows_->currentText()) continue;
    // The state is needed beside the texts: an entry going from missing to present but empty has
    // the same texts, yet its mark and colour change. The filter is not part of the snapshot
    // because changing it runs Fill anyway.
    shown << entry.key << entry.designed << entry.translation.value_or(QString())
          << QString::number(static_cast<int>(entry.state));
  }
  return shown;
}

void EntryPanel::ShowWindow(const QString& section, const QString& key) {
  const int index = windows_->findText(section);
  // The change of index runs Fill before this call returns, so the search below already goes over
  // the new window's rows.
  if (index >= 0 && index != windows_->currentIndex()) windows_->setCurrentIndex(index);
  if (key.isEmpty()) return;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    // A row hidden by the filter is not found, and the choice then stays as it was.
    if (item->text(kKey) == key) list_->setCurrentItem(item);
  }
}

void EntryPanel::Fill() {
  const QString section = windows_->currentText();
  // Kept as a key, since clear() below deletes the row itself. If the filter now hides that key,
  // no row is chosen afterwards.
  const QString chosen =
      list_->currentItem() != nullptr ? list_->currentItem()->text(kKey) : QString();
  const QString filter = filter_->text().trimmed();
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const Entry& entry : model_.entries()) {
    if (entry.section != section) continue;
    const QString translation = entry.translation.value_or(QString());
    // A row stays if the filter occurs in its key or either text, or starts its mark: "miss" lists
    // the missing entries. Matching only the start keeps "translated" from finding every
    // "untranslated" row.
    if (!filter.isEmpty() && !entry.key.contains(filter, Qt::CaseInsensitive) &&
        !entry.designed.contains(filter, Qt::CaseInsensitive) &&
        !translation.contains(filter, Qt::CaseInsensitive) &&
        !MarkOf(entry.state).startsWith(filter, Qt::CaseInsensitive)) {
      continue;
    }
    auto* item = new QTreeWidgetItem(
        list_, {MarkOf(entry.state), entry.key, OneLine(entry.designed), OneLine(translation)});
    if (NeedsWork(entry.state)) {
      const QBrush marked(entry.state == EntryState::Missing ? QColor(0xfd, 0xd8, 0xd8)
                                                             : QColor(0xff, 0xf1, 0xc2));
      for (int column = kMark; column <= kTranslation; ++column)
        item->setBackground(column, marked);
    } else if (entry.state == EntryState::Nothing) {
      item->setForeground(kKey, QBrush(Qt::gray));
    }
    if (entry.key == chosen) list_->setCurrentItem(item);
  }
  // Counted over the whole window, whatever the filter hides. Six translated, three untranslated
  // and one missing give "of 10" and a bar at 6 of 10.
  const Progress progress = model_.ProgressOf(section);
  const int total = progress.translated + progress.untranslated + progress.missing;
  progress_->setText(QStringLiteral("%1 translated, %2 untranslated, %3 missing of %4")
                         .arg(progress.translated)
                         .arg(progress.untranslated)
                         .arg(progress.missing)
                         .arg(total));
  // A range of 0 to 0 would turn the bar into a busy indicator, so a window with nothing to
  // translate gets 0 of 1.
  bar_->setRange(0, std::max(total, 1));
  bar_->setValue(progress.translated);
  shown_ = Shown();
}

// Null when no row is chosen, or when the chosen entry has left the model since the list was
// filled.
const Entry* EntryPanel::Chosen() const {
  const QTreeWidgetItem* item = list_->currentItem();
  return item != nullptr ? model_.Find(windows_->currentText(), item->text(kKey)) : nullptr;
}

bool EntryPanel::EditNextUntranslated() {
  const QString section = windows_->currentText();
  // Gathered from the model rather than the rows, so entries the filter hides are visited too.
  std::vector<const Entry*> window;
  for (const Entry& entry : model_.entries()) {
    if (entry.section == section) window.push_back(&entry);
  }
  const Entry* chosen = Chosen();
  std::size_t start = 0;
  for (std::size_t i = 0; i < window.size(); ++i) {
    if (window[i] == chosen) start = i + 1;
  }
  for (std::size_t n = 0; n < window.size(); ++n) {
    // With four entries and the third chosen, start is 3 and the order is 3, 0, 1, 2. The chosen
    // entry comes last and is opened again if it alone still needs work.
    const Entry& entry = *window[(start + n) % window.size()];
    if (!NeedsWork(entry.state)) continue;
    // Clearing the filter runs Fill at once, so the entry has a row by the time ShowWindow looks
    // for it.
    if (!filter_->text().isEmpty()) filter_->clear();
    ShowWindow(section, entry.key);
    // Must stay the last use of `entry`: if the callback refreshes the model, the reference no
    // longer holds.
    actions_.edit(entry);
    return true;
  }
  return false;
}

void EntryPanel::SetStatus(const QString& message) { status_->setText(message); }

}  // namespace runtimelang::translate

/*
 * Two adapters that tie a widget to a Languages object, each with the same loop. availableChanged
 * rebuilds the entries, languageChanged moves the mark, and the user's pick calls load() with the
 * file name stored as the entry's data. After a pick the mark is set again from language(), since
 * the widget has already moved it.
 */
#include "qt/language_choosers.h"

#include <QSignalBlocker>

namespace runtimelang::qt {
namespace {

// A display name as a menu shows it: its "&" is no access key.
QString MenuText(QString name) { return name.replace(u'&', QStringLiteral("&&")); }

}  // namespace

LanguageMenu::LanguageMenu(QMenu& menu, Languages& languages)
    : QObject(&menu), menu_(menu), languages_(languages), group_(new QActionGroup(this)) {
  group_->setExclusive(true);
  connect(&languages, &Languages::availableChanged, this, [this] { Fill(); });
  connect(&languages, &Languages::languageChanged, this, [this] { Check(); });
  Fill();
}

// The entries take the place of the old ones; the menu's other entries stay where they are.
void LanguageMenu::Fill() {
  const QList<QAction*> old = group_->actions();
  QAction* before = nullptr;
  if (!old.isEmpty()) {
    // The place must be found before the old entries are deleted. With Save, Deutsch, English,
    // Quit the last old entry has index 2, so `before` is Quit. With no old entries it stays null
    // and insertAction appends.
    const QList<QAction*> all = menu_.actions();
    const qsizetype after = all.indexOf(old.last()) + 1;
    if (after < all.size()) before = all[after];
  }
  qDeleteAll(old);
  for (const LanguageFile& language : languages_.available()) {
    // The group is the action's parent, which also makes it a member, so the next Fill finds it
    // there.
    auto* action = new QAction(MenuText(language.name), group_);
    action->setCheckable(true);
    action->setData(language.file);
    const QString file = language.file;
    connect(action, &QAction::triggered, this, [this, file] {
      languages_.load(file);
      Check();  // a file that failed leaves the language in use checked
    });
    menu_.insertAction(before, action);
  }
  Check();
}

void LanguageMenu::Check() {
  const QString in_use = languages_.language();
  // setChecked emits toggled but not triggered, so moving the mark loads nothing.
  for (QAction* action : group_->actions()) action->setChecked(action->data() == in_use);
}

LanguageComboBox::LanguageComboBox(QComboBox& combo, Languages& languages)
    : QObject(&combo), combo_(combo), languages_(languages) {
  connect(&languages, &Languages::availableChanged, this, [this] { Fill(); });
  connect(&languages, &Languages::languageChanged, this, [this] { Select(); });
  connect(&combo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    languages_.load(combo_.itemData(index).toString());
    Select();
  });
  Fill();
}

void LanguageComboBox::Fill() {
  // Clearing and filling move the current index; blocked signals keep the program's own slots from
  // taking that for a choice.
  const QSignalBlocker quiet(combo_);
  combo_.clear();
  for (const LanguageFile& language : languages_.available()) {
    combo_.addItem(language.name, language.file);
  }
  Select();
}

void LanguageComboBox::Select() {
  const QSignalBlocker quiet(combo_);
  // findData gives -1 for a language that is not listed, which leaves the box without a current
  // entry.
  combo_.setCurrentIndex(combo_.findData(languages_.language()));
}

}  // namespace runtimelang::qt

/*
 * Turns the engine's list of entries into Entry values that join each text with its Qt object, its
 * template text and its translation. Refresh and RefreshEveryWindow differ only in the windows
 * they ask the engine for; both end in Take, which rebuilds entries_ from nothing. The map
 * designed_ outlives these rebuilds, so the first text read for an entry stays its template.
 * Pointers from EntriesOf and Find lead into entries_ and hold only until the next Take.
 */
#include "translate/entry_model.h"

#include "forms/qt/adopted_control.h"
#include "forms/qt/qt_text.h"
#include "messages/text_to_translate.h"
#include <runtimelang/lang_entries.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::translate {
namespace {

// The line break keeps section "ab" with key "c" apart from section "a" with key "bc"; lower case
// makes lookups ignore case, as Find does.
std::u16string DesignedKey(const QString& section, const QString& key) {
  return (section.toLower() + u'\n' + key.toLower()).toStdU16String();
}

// As lngtool's check and stats judge an entry.
EntryState StateOf(const Entry& entry) {
  // The order counts: a template of "..." is Nothing even when the file has no entry for it, so it
  // is not reported as missing.
  if (!messages::HasTextToTranslate(entry.designed.toStdU16String())) return EntryState::Nothing;
  if (!entry.translation) return EntryState::Missing;
  if (entry.translation->isEmpty()) return EntryState::Untranslated;
  if (*entry.translation == entry.designed &&
      !messages::UsuallyKeptInTranslation(entry.key.toStdU16String())) {
    return EntryState::Untranslated;
  }
  return EntryState::Translated;
}

}  // namespace

// The name is more than a label: Take passes it to the object's Get to read the text.
QString PropertyName(forms::Property property) {
  switch (property) {
    case forms::Property::Name:
      return QStringLiteral("Name");
    case forms::Property::Caption:
      return QStringLiteral("Caption");
    case forms::Property::Text:
      return QStringLiteral("Text");
    case forms::Property::ToolTipText:
      return QStringLiteral("ToolTipText");
  }
  return {};
}

EntryModel::EntryModel(std::function<engine::clsLang&()> lang, Shown shown)
    : lang_(std::move(lang)), shown_(std::move(shown)) {}

QString EntryModel::FileName() const {
  const QString path = forms::qt::ToQString(file_);
  // For "a/b.txt" the last separator is at 1 and the name starts at 2; with no separator both
  // searches give -1 and the whole path is kept.
  return path.mid(static_cast<int>(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'))) + 1);
}

bool EntryModel::HasObjects(forms::Form& form) const {
  if (auto* adopted = dynamic_cast<forms::qt::AdoptedWindow*>(&form)) {
    return adopted->widget() != nullptr;
  }
  return shown_ && shown_(form, nullptr) != nullptr;
}

void EntryModel::Refresh() {
  Take(engine::LangEntries(lang_(), [this](forms::Form& form) { return HasObjects(form); }));
}

void EntryModel::RefreshEveryWindow() { Take(engine::LangEntries(lang_())); }

void EntryModel::Take(const std::vector<engine::LangEntry>& listed) {
  file_ = engine::LangFileInUse(lang_());
  // The file is read anew on each Take and once for the whole list, so all entries are judged
  // against the same content.
  const engine::LangFileEntries translations = engine::LangFileEntries::Read(file_);

  entries_.clear();
  for (const engine::LangEntry& found : listed) {
    Entry entry;
    if (auto* adopted = dynamic_cast<forms::qt::AdoptedWindow*>(found.form)) {
      entry.window = adopted->widget();
      if (found.control == nullptr) {
        entry.target = adopted->widget();
      } else if (auto* control = dynamic_cast<forms::qt::AdoptedControl*>(found.control)) {
        entry.target = control->object();
      }
    } else if (shown_) {
      entry.window = qobject_cast<QWidget*>(shown_(*found.form, nullptr));
      entry.target =
          found.control == nullptr ? entry.window.data() : shown_(*found.form, found.control);
    }
    // Only a window with Qt objects to point at is the mode's.
    if (entry.window == nullptr) continue;
    entry.section = forms::qt::ToQString(found.section);
    entry.key = forms::qt::ToQString(found.key);
    entry.property = found.property;
    // Only the first sight of an entry reads the window. Later the window may show a translation:
    // an entry first seen as "Open" keeps that template when the window says something else.
    const auto [designed, first_seen] =
        designed_.try_emplace(DesignedKey(entry.section, entry.key));
    if (first_seen) {
      forms::Object& object = found.control != nullptr ? *found.control : *found.form;
      designed->second =
          forms::qt::ToQString(object.Get(PropertyName(found.property).toStdU16String()));
    }
    entry.designed = designed->second;
    // When nothing is found the translation stays nullopt, which StateOf reports as Missing; an
    // empty text found counts as Untranslated.
    if (const auto held = translations.Find(found.section, found.key)) {
      entry.translation = forms::qt::ToQString(*held);
    }
    entry.state = StateOf(entry);
    entries_.push_back(std::move(entry));
  }
}

std::vector<const Entry*> EntryModel::EntriesOf(const QObject* target) const {
  std::vector<const Entry*> found;
  // A target becomes null when its object is destroyed, so a null argument would match each such
  // entry.
  if (target == nullptr) return found;
  for (const Entry& entry : entries_) {
    if (entry.target == target) found.push_back(&entry);
  }
  return found;
}

const Entry* EntryModel::Find(const QString& section, const QString& key) const {
  for (const Entry& entry : entries_) {
    if (entry.section.compare(section, Qt::CaseInsensitive) == 0 &&
        entry.key.compare(key, Qt::CaseInsensitive) == 0) {
      return &entry;
    }
  }
  return nullptr;
}

Progress EntryModel::ProgressOf(const QString& section) const {
  Progress progress;
  for (const Entry& entry : entries_) {
    if (entry.section != section) continue;
    switch (entry.state) {
      case EntryState::Translated:
        ++progress.translated;
        break;
      case EntryState::Untranslated:
        ++progress.untranslated;
        break;
      case EntryState::Missing:
        ++progress.missing;
        break;
      // Left out of the counts: of ten entries with three in this state, the three numbers add up
      // to seven.
      case EntryState::Nothing:
        break;
    }
  }
  return progress;
}

}  // namespace runtimelang::translate

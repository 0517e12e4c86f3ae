#pragma once
// The languages to choose from: the language files of one directory that can be read
// and are no templates, with their display names, sorted by them. The list follows the
// directory: files that appear, go or are renamed show a moment later (a burst of
// changes, such as a save through a temporary file, is read once).

#include <QFileSystemWatcher>
#include <QList>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include <runtimelang/qt/languages.h>

namespace runtimelang::qt {

/// Whether `file` is a template by its name: the name holds "template", any letter case.
bool IsTemplateName(const QString& file);

/// The [General] entries of the language file `path`, listed as `file`; none when it
/// cannot be read.
std::optional<LanguageFile> ReadLanguageFile(const QString& path, const QString& file);

/// The languages of `directory` as the list shows them.
QList<LanguageFile> ScanLanguages(const QString& directory);

class LanguageCatalogue {
 public:
  /// Lists `directory` now; `changed` is called whenever the list changes later.
  LanguageCatalogue(const QString& directory, std::function<void()> changed);

  const QList<LanguageFile>& files() const { return files_; }
  /// Lists the directory again at once; `changed` when the list is not what it was.
  void Refresh();

 private:
  QString directory_;
  std::function<void()> changed_;
  QList<LanguageFile> files_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace runtimelang::qt

/*
 * Turns the *.lng files of one directory into a sorted list and keeps it current. ScanLanguages
 * reads the files through ReadLanguageFile. The constructor scans once; after that a change in the
 * directory restarts a single-shot timer, and its timeout runs Refresh. Refresh compares the new
 * scan with the list held and calls the callback only when they differ.
 */
#include "qt/language_catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>

#include "forms/qt/qt_text.h"
#include <runtimelang/language_info.h>

namespace runtimelang::qt {
namespace {

constexpr int kSettleMilliseconds = 100;

// Compares position by position, so a changed order counts as a change too; lists of different
// length are unequal.
bool SameLanguages(const QList<LanguageFile>& a, const QList<LanguageFile>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.file == y.file && x.name == y.name && x.translator == y.translator &&
           x.locale == y.locale;
  });
}

}  // namespace

bool IsTemplateName(const QString& file) {
  return file.contains(QLatin1String("template"), Qt::CaseInsensitive);
}

std::optional<LanguageFile> ReadLanguageFile(const QString& path, const QString& file) {
  const std::optional<engine::LanguageInfo> info =
      engine::ReadLanguageInfo(std::filesystem::path(path.toStdString()));
  if (!info) return std::nullopt;
  using forms::qt::ToQString;
  LanguageFile language{file, ToQString(info->name), ToQString(info->translator),
                        ToQString(info->locale)};
  // A file without a name of its own goes by its file name: "German.lng" is listed as "German".
  if (language.name.isEmpty()) language.name = QFileInfo(file).completeBaseName();
  return language;
}

QList<LanguageFile> ScanLanguages(const QString& directory) {
  QList<LanguageFile> languages;
  const QDir dir(directory);
  for (const QString& file : dir.entryList({QStringLiteral("*.lng")}, QDir::Files)) {
    if (IsTemplateName(file)) continue;
    if (auto language = ReadLanguageFile(dir.filePath(file), file)) languages.append(*language);
  }
  // Equal names fall back to the file name, so two scans of an unchanged directory give the same
  // order and SameLanguages finds no difference.
  std::sort(languages.begin(), languages.end(), [](const LanguageFile& a, const LanguageFile& b) {
    const int order = QString::localeAwareCompare(a.name, b.name);
    return order != 0 ? order < 0 : a.file < b.file;
  });
  return languages;
}

LanguageCatalogue::LanguageCatalogue(const QString& directory, std::function<void()> changed)
    : directory_(directory), changed_(std::move(changed)), files_(ScanLanguages(directory)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  QObject::connect(&settle_, &QTimer::timeout, [this] { Refresh(); });
  // start() on a running timer begins its interval anew, so Refresh waits until 100 ms have passed
  // without a change.
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { settle_.start(); });
  watcher_.addPath(directory);
}

void LanguageCatalogue::Refresh() {
  QList<LanguageFile> files = ScanLanguages(directory_);
  if (SameLanguages(files, files_)) return;
  files_ = std::move(files);
  changed_();
}

}  // namespace runtimelang::qt

#include "qt/language_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>

#include "forms/qt/qt_text.h"
#include "profile/profile_file.h"

namespace runtimelang::qt {
namespace {

constexpr int kSettleMilliseconds = 100;

bool Same(const QList<LanguageFile>& a, const QList<LanguageFile>& b) {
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
  QFile input(path);
  if (!input.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = input.readAll();
  if (input.error() != QFileDevice::NoError) return std::nullopt;
  const profile::ProfileFile profile =
      profile::ProfileFile::Parse(std::string(bytes.constData(), bytes.size()));
  const auto general = [&](const char16_t* key) {
    return forms::qt::ToQString(profile.Read(u"General", key));
  };
  LanguageFile language{file, general(u"Language"), general(u"Author"), general(u"Locale")};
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
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { settle_.start(); });
  watcher_.addPath(directory);
}

void LanguageCatalogue::Refresh() {
  QList<LanguageFile> files = ScanLanguages(directory_);
  if (Same(files, files_)) return;
  files_ = std::move(files);
  changed_();
}

}  // namespace runtimelang::qt

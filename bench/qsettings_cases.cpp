// QSettings in INI format, what a Qt developer reaches for, on the same files and
// entries: n value() calls on a file read anew; n setValue() calls and one sync(), into
// a new file and into the existing template. QSettings orders keys by name and drops
// what it does not understand; the engine keeps the file's own layout.

#include <QSettings>
#include <QString>
#include <filesystem>

#include "bench/sizes.h"
#include "bench/workspace.h"

namespace runtimelang::bench {
namespace {

// QSettings keeps the keys of [General] at its top level.
QString SettingsKey(const Entry& entry) {
  const QString key = QString::fromStdString(entry.key);
  return entry.section == "General" ? key : QString::fromStdString(entry.section) + '/' + key;
}

struct Pair {
  QString key, value;
};

std::vector<Pair> Pairs(int n, Language language) {
  std::vector<Pair> pairs;
  for (const Entry& entry : Entries(Shape{n}, language)) {
    pairs.push_back({SettingsKey(entry), QString::fromStdString(entry.value)});
  }
  return pairs;
}

void QSettingsRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Workspace& workspace = Workspace::Instance();
  const std::filesystem::path files[] = {workspace.LanguageFile(n, Language::A),
                                         workspace.LanguageFile(n, Language::B)};
  const std::vector<Pair> wanted = Pairs(n, Language::A);
  int i = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const std::filesystem::path& file = files[++i % 2];
    state.PauseTiming();
    Touch(file);  // else QSettings answers small files from its cache of parsed files
    state.ResumeTiming();
    QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
    for (const Pair& pair : wanted) {
      const QVariant value = settings.value(pair.key);
      benchmark::DoNotOptimize(value);
      found += value.isValid();
    }
  }
  if (found != wanted.size() * state.iterations()) state.SkipWithError("keys not found");
  CountEntries(state);
}

void Write(benchmark::State& state, const std::filesystem::path& file,
           const std::vector<Pair>& pairs) {
  QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
  for (const Pair& pair : pairs) settings.setValue(pair.key, pair.value);
  settings.sync();
  if (settings.status() != QSettings::NoError) state.SkipWithError("sync failed");
}

void QSettingsWriteNew(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<Pair> pairs = Pairs(n, Language::A);
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path file = Workspace::Instance().Scratch("qsettings-new.ini");
    state.ResumeTiming();
    Write(state, file, pairs);
  }
  CountEntries(state);
}

void QSettingsWriteTemplate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Workspace& workspace = Workspace::Instance();
  const std::vector<Pair> languages[] = {Pairs(n, Language::A), Pairs(n, Language::B)};
  const std::filesystem::path file = workspace.Scratch("qsettings-template.ini");
  std::filesystem::copy_file(workspace.LanguageFile(n, Language::A), file);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Touch(file);
    state.ResumeTiming();
    Write(state, file, languages[++i % 2]);  // B first: every entry changes
  }
  CountEntries(state);
}

BENCHMARK(QSettingsRead)->Apply(ProcessorSizes);
BENCHMARK(QSettingsWriteNew)->Apply(Sizes);
BENCHMARK(QSettingsWriteTemplate)->Apply(Sizes);

}  // namespace
}  // namespace runtimelang::bench

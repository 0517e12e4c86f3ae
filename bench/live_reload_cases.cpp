// How long a translator waits: from the save of the language file in use to its texts
// on the window, through the watcher as an application uses it (default quiet time),
// for each way an editor saves. One adopted window of 100 labels.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/workspace.h"
#include "forms/testing/memory_runtime.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/qt/language_watcher.h>

namespace runtimelang::bench {
namespace {

namespace fs = std::filesystem;
constexpr int kLabels = 100;

enum class Save { InPlace, RenameOver, DeleteAndCreate };

std::string LanguageBytes(int version) {
  std::string bytes = "[frmReload]\r\n";
  for (int i = 0; i < kLabels; ++i) {
    bytes += "label" + std::to_string(i) + "=Text " + std::to_string(i) + " version " +
             std::to_string(version) + "\r\n";
  }
  return bytes;
}

void SaveFile(const fs::path& path, const std::string& bytes, Save save) {
  switch (save) {
    case Save::InPlace:
      WriteFile(path, bytes);
      break;
    case Save::RenameOver:
      WriteFile(path.string() + ".new", bytes);
      fs::rename(path.string() + ".new", path);
      break;
    case Save::DeleteAndCreate:
      fs::remove(path);
      WriteFile(path, bytes);
      break;
  }
}

void LiveReload(benchmark::State& state) {
  const auto save = static_cast<Save>(state.range(0));
  const fs::path directory = Workspace::Instance().Scratch("live_reload");
  fs::create_directories(directory);
  const fs::path file = directory / "Reload.lng";
  WriteFile(file, LanguageBytes(0));

  forms::MemoryRuntime runtime(text::FromUtf8(directory.string()));
  engine::clsLang lang(runtime);
  QWidget window;
  window.setObjectName("frmReload");
  for (int i = 0; i < kLabels; ++i) {
    auto* label = new QLabel(&window);
    label->setObjectName(QString("label%1").arg(i));
  }
  forms::qt::AdoptedWindow adopted(window);
  lang.AddForm(adopted);
  forms::qt::LanguageWatcher watcher(runtime,
                                     [&](const forms::Text& name) { lang.LoadLang(name); });
  watcher.LoadLang(u"Reload.lng");

  QEventLoop loop;
  watcher.SetReloaded([&] { loop.quit(); });
  QTimer give_up;  // a reload that never comes ends the case instead of hanging it
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, &loop, [&] { loop.exit(1); });
  int version = 0;
  for (auto _ : state) {
    SaveFile(file, LanguageBytes(++version), save);
    give_up.start(5000);
    if (loop.exec() != 0) {
      state.SkipWithError("no reload within 5 s");
      break;
    }
    give_up.stop();
  }
  watcher.Stop();
  fs::remove_all(directory);
}
BENCHMARK(LiveReload)
    ->ArgName("save")
    ->Arg(static_cast<int>(Save::InPlace))
    ->Arg(static_cast<int>(Save::RenameOver))
    ->Arg(static_cast<int>(Save::DeleteAndCreate))
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace runtimelang::bench

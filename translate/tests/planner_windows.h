#pragma once
// The designer example's two windows, made from its .ui files and adopted by an engine
// whose program directory is a directory of the caller's, given a copy of its German.lng.

#include <QDialog>
#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <string>

#include "ui_about_dialog.h"
#include "ui_main_window.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/qt/qt_runtime.h>

namespace runtimelang::translate::testing {

struct PlannerWindows {
  /// The windows as designed, registered with `lang`, the program's directory
  /// `directory`; no language applied yet.
  explicit PlannerWindows(const std::filesystem::path& directory);

  QMainWindow main;
  Ui::MainWindow ui;
  QDialog about;
  Ui::AboutDialog about_ui;
  forms::qt::QtRuntime runtime;
  engine::clsLang lang;
  forms::qt::AdoptedWindow adopted_main;
  forms::qt::AdoptedWindow adopted_about;
};

}  // namespace runtimelang::translate::testing

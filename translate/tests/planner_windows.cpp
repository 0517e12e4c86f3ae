/*
 * Builds the two windows, then gives the engine its language file and registers both forms.
 * Members initialise in the header's order, so the windows and their Ui objects exist before SetUp
 * fills them.
 */
#include "planner_windows.h"

#include <filesystem>

#include "forms/qt/qt_text.h"

namespace runtimelang::translate::testing {
namespace {

template <typename Form, typename Window>
Window& SetUp(Form& form, Window& window) {
  // Runs inside the initialiser list so that AdoptedWindow receives a window already filled.
  form.setupUi(&window);
  return window;
}

}  // namespace

PlannerWindows::PlannerWindows(const std::filesystem::path& directory)
    : about(&main),
      runtime(u"Planner", forms::qt::FromQString(QString::fromStdString(directory.string()))),
      lang(runtime),
      adopted_main(SetUp(ui, main)),
      adopted_about(SetUp(about_ui, about)) {
  std::filesystem::copy_file(std::filesystem::path(PLANNER_LANGUAGE_DIR) / "German.lng",
                             directory / "German.lng",
                             std::filesystem::copy_options::overwrite_existing);
  lang.AddForm(adopted_main);
  lang.AddForm(adopted_about);
}

}  // namespace runtimelang::translate::testing

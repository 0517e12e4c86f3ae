#include "bench/adopted_app.h"

#include "bench/memory_app.h"
#include "bench/workspace.h"

namespace runtimelang::bench {

std::vector<std::unique_ptr<forms::qt::AdoptedWindow>> Adopt(const AdoptedWindows& windows,
                                                             engine::clsLang& lang) {
  std::vector<std::unique_ptr<forms::qt::AdoptedWindow>> adopted;
  adopted.reserve(static_cast<std::size_t>(windows.windows()));
  for (int f = 0; f < windows.windows(); ++f) {
    lang.AddForm(
        *adopted.emplace_back(std::make_unique<forms::qt::AdoptedWindow>(*windows.window(f))));
  }
  return adopted;
}

AdoptedApp::AdoptedApp(const Shape& shape)
    : windows_(shape),
      runtime_(Wide(Workspace::Instance().directory().string())),
      lang_(runtime_),
      adopted_(Adopt(windows_, lang_)) {
  // The first LoadLang or SaveLang on new windows walks them (CollectAdoptedControls
  // times that walk). It is done here, so that a timed call is the one a program makes at
  // each switch, at every n, however few calls a run of a case holds.
  for (const auto& window : adopted_) window->Controls();
}

}  // namespace runtimelang::bench

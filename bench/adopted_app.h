#pragma once
// The adopted windows registered with an engine, as a Qt program does it: each top-level
// widget adopted as it is, nothing declared (a tool tip is an entry of its own,
// "<name>.ToolTip"). The input boxes of SaveLang are answered from a queue, so that
// nothing waits for a user.

#include <memory>
#include <vector>

#include "bench/adopted_windows.h"
#include "forms/testing/memory_runtime.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::bench {

/// Adopts every window of `windows` into `lang`: what a program does once, at its start.
std::vector<std::unique_ptr<forms::qt::AdoptedWindow>> Adopt(const AdoptedWindows& windows,
                                                             engine::clsLang& lang);

class AdoptedApp {
 public:
  static constexpr ToolTipKeys kToolTipKeys = ToolTipKeys::Adopted;

  explicit AdoptedApp(const Shape& shape);

  engine::clsLang& lang() { return lang_; }
  forms::MemoryRuntime& runtime() { return runtime_; }
  AdoptedWindows& windows() { return windows_; }
  forms::qt::AdoptedWindow& adopted(int index) {
    return *adopted_[static_cast<std::size_t>(index)];
  }
  void Settle() { windows_.Settle(); }
  bool Shows(Language language) const { return windows_.Shows(language); }

 private:
  AdoptedWindows windows_;
  forms::MemoryRuntime runtime_;
  engine::clsLang lang_;
  std::vector<std::unique_ptr<forms::qt::AdoptedWindow>> adopted_;
};

}  // namespace runtimelang::bench

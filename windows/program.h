#pragma once
// The program-level registry of window objects: one per window class, made at first
// use. It counts the loaded windows and ends the event loop when none is left, and it
// is the top of every event handler: an error that no handler traps is shown in a
// message box and ends the program.

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "windows/toolkit.h"
#include "windows/window.h"

namespace runtimelang::forms {

class Program : public WindowOwner {
 public:
  explicit Program(Toolkit& toolkit) : toolkit_(toolkit) {}
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// The object of window class `W`, made (not loaded) at the first call.
  template <class W>
  W& Get() {
    for (auto& [type, window] : windows_) {
      if (type == typeid(W)) return static_cast<W&>(*window);
    }
    auto made = std::make_unique<W>(*this);
    W& result = *made;
    windows_.emplace_back(typeid(W), std::move(made));
    return result;
  }

  /// Shows the start-up window `W` (loading runs its Form_Load), then runs the event
  /// loop while any window is loaded. Answers the exit code.
  template <class W>
  int Run() {
    Trap([this] { Get<W>().Show(); });
    return loaded_ > 0 ? toolkit_.Exec() : exit_code_;
  }

  /// Runs `handler` as an event handler at its top: a forms::RuntimeError (or any other
  /// exception) that reaches here is shown in a message box and ends the program.
  void Trap(const std::function<void()>& handler) override;

  /// Ends the program at once: every window is dropped without its Unload handler and
  /// the event loop ends with `exit_code`.
  void End(int exit_code);

  Runtime& runtime() { return toolkit_.runtime(); }
  Program& program() override { return *this; }
  Toolkit& toolkit() override { return toolkit_; }
  int LoadedWindows() const { return loaded_; }
  bool HasEnded() const { return ended_; }
  int exit_code() const { return exit_code_; }

 private:
  void Loaded() override { ++loaded_; }
  void Unloaded() override;

  Toolkit& toolkit_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Window>>> windows_;
  int loaded_ = 0;
  bool ended_ = false;
  int exit_code_ = 0;
};

}  // namespace runtimelang::forms

#pragma once
// Live reload: the language file in use is applied again when it changes on disk, so
// a translator sees each saved edit on every window of the running program.
//
//   LanguageWatcher watcher(runtime, [&](const Text& file) { lang.LoadLang(file); });
//   watcher.LoadLang(u"German.lng");     // applies it and follows it from now on
//
// A change is applied once the file has been quiet for the quiet time (100 ms unless
// set), so a save is on the windows well within 300 ms, and a burst of writes is
// applied once, after its last write. Every way of saving is followed: a rewrite in
// place, a new file renamed over the old one (as the engine's own writes do), a delete
// and a new file of the name. A file that is gone (or empty, as in the middle of a
// rewrite) leaves the texts as they are, and the new file is applied once it is back.
// A file whose bytes are those applied last is never applied again, whatever touched
// it; a program that writes the followed file itself (SaveLang) says so with Saved, so
// that its own template is not taken for a translator's edit.
//
// All windows change together: one application of the file, through the engine, in
// one turn of the event loop. The watcher lives on the thread of the Qt event loop and
// needs that loop running.

#include <chrono>
#include <functional>
#include <memory>

#include <runtimelang/export.h>
#include <runtimelang/forms_text.h>
#include <runtimelang/qt/event_trap.h>
#include <runtimelang/runtime.h>

namespace runtimelang::forms::qt {

class RUNTIMELANG_EXPORT LanguageWatcher {
 public:
  /// Applies the language file of that name, as clsLang::LoadLang takes it.
  using Load = std::function<void(const Text& LangFileName)>;

  /// A watcher that follows no file yet. `runtime` gives the program's directory,
  /// against which names are resolved as the engine resolves them; `load` applies a
  /// file through the engine; `trap` guards each application that a change starts.
  LanguageWatcher(Runtime& runtime, Load load, EventTrap trap = ShowErrors());
  ~LanguageWatcher();
  LanguageWatcher(const LanguageWatcher&) = delete;
  LanguageWatcher& operator=(const LanguageWatcher&) = delete;

  /// Applies `LangFileName` through `load` and follows it from then on. What `load`
  /// raises reaches the caller; the file is followed all the same, as the engine keeps
  /// it as its current language.
  void LoadLang(const Text& LangFileName);

  /// Follows `LangFileName`, which the program has just applied itself: the file as it
  /// is now counts as applied.
  void Follow(const Text& LangFileName);

  /// The program has just written `LangFileName` itself (SaveLang). When that is the
  /// followed file, the file as it is now counts as applied.
  void Saved(const Text& LangFileName);

  /// Follows no file any more.
  void Stop();

  /// The followed file's name as given; "" when none.
  const Text& LangFileName() const;

  /// How long a changed file must stay unchanged before it is applied.
  void SetQuietTime(std::chrono::milliseconds quiet);

  /// Called after each application that a change of the file started, when it has
  /// succeeded (a status line, a test).
  void SetReloaded(std::function<void()> reloaded);

 private:
  class Follower;
  std::unique_ptr<Follower> follower_;
};

}  // namespace runtimelang::forms::qt

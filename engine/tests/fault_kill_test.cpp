// A program killed with SIGKILL in the middle of a large SaveLang: the language file
// afterwards is the old one or the complete new one, never a mix; the temporary file a
// kill leaves behind goes with the next save, and no listing shows it.

#include <poll.h>
#include <sys/inotify.h>

#include <algorithm>

#include "forms/testing/memory_form.h"
#include "forms/testing/memory_runtime.h"
#include "testing/fault_child_process.h"
#include "testing/scratch_directory.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

using forms::ControlKind;
using forms::Text;

// The moments of a replacement that a watch on the directory sees, in their order:
// the temporary file made, its bytes written (then flushed to disk), the rename done.
enum class Stage : std::uint32_t {
  TempCreated = IN_CREATE,
  TempWritten = IN_MODIFY,
  Renamed = IN_MOVED_TO,
};

bool IsTempName(const std::string& name) { return name.starts_with(".") && name.ends_with(".tmp"); }

// Waits until the directory sees `stage` of a replacement of `target`. False when the
// child ends without it.
bool AwaitStage(int watch, Stage stage, const std::string& target, ChildProcess& child) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const bool ended = child.Ended();  // before the read: its last events are queued
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    if (got <= 0 && ended) return false;
    if (got <= 0) {
      pollfd ready{watch, POLLIN, 0};
      ::poll(&ready, 1, 10);
      continue;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const std::string name = event->len > 0 ? event->name : "";
      const bool ours = stage == Stage::Renamed ? name == target : IsTempName(name);
      if (ours && (event->mask & static_cast<std::uint32_t>(stage)) != 0) return true;
    }
  }
}

std::size_t TempFilesIn(const fs::path& directory) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    count += IsTempName(entry.path().filename().string()) ? 1 : 0;
  }
  return count;
}

// The engine with a window whose template is some 1.5 MB, its captions marked by `round`.
class SavingProgram {
 public:
  SavingProgram(const fs::path& directory, int round)
      : runtime_(text::FromUtf8(directory.string())), lang_(runtime_), form_(u"frmMain") {
    const Text mark = text::FromUtf8(std::to_string(round));
    form_.Let(u"Caption", u"round " + mark);
    for (int i = 0; i < 6'000; ++i) {
      form_.Add(u"cmd" + text::FromUtf8(std::to_string(i)), ControlKind::CommandButton,
                mark + Text(240, u'я'));
    }
    lang_.AddForm(form_);
  }
  void Save(const Text& file) { lang_.SaveLang(file); }

 private:
  forms::MemoryRuntime runtime_;
  clsLang lang_;
  forms::MemoryForm form_;
};

TEST(FaultKill, AKilledSaveLeavesTheOldFileOrTheWholeNewOne) {
  ScratchDirectory dir;
  const fs::path program = dir / "program";
  const fs::path expected = dir / "expected";  // each round's complete file, made beforehand
  fs::create_directory(program);
  fs::create_directory(expected);
  SavingProgram(program, 0).Save(u"en.lng");

  const Stage stages[] = {Stage::TempCreated, Stage::TempWritten, Stage::Renamed};
  int outcomes[2] = {0, 0};  // old, new
  std::size_t most_left = 0;
  for (int round = 1; round <= 12; ++round) {
    const Stage stage = stages[round % std::size(stages)];
    const std::string old_bytes = dir.Read("program/en.lng");
    dir.Write("expected/en.lng", old_bytes);
    SavingProgram(expected, round).Save(u"en.lng");
    const std::string new_bytes = dir.Read("expected/en.lng");
    ASSERT_TRUE(new_bytes != old_bytes) << "round " << round;

    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(::inotify_add_watch(watch, program.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO), 0);
    ChildProcess child([&] {
      SavingProgram(program, round).Save(u"en.lng");
      return 0;
    });
    const bool seen = AwaitStage(watch, stage, "en.lng", child);
    child.Kill();
    ::close(watch);
    EXPECT_TRUE(seen) << "round " << round;

    const std::string after = dir.Read("program/en.lng");
    EXPECT_TRUE(after == old_bytes || after == new_bytes)
        << "round " << round << ": a mix of " << after.size() << " bytes";
    ++outcomes[after == new_bytes ? 1 : 0];
    most_left = std::max(most_left, TempFilesIn(program));
  }
  // Kills leave temporary files, but each save first removes what the kill before it
  // left: they never pile up.
  EXPECT_EQ(most_left, 1u);
  EXPECT_GT(outcomes[0], 0) << "no kill came before the rename";
  EXPECT_GT(outcomes[1], 0) << "no kill came after the rename";

  forms::MemoryRuntime runtime(text::FromUtf8(program.string()));
  clsLang lang(runtime);
  forms::MemoryControl list(u"List1", ControlKind::ListBox);
  lang.FillLangList(list, u"", u"*", false);
  EXPECT_EQ(list.items(), std::vector<Text>{u"en.lng"}) << "a temporary file is listed";

  SavingProgram(program, 99).Save(u"en.lng");
  EXPECT_EQ(TempFilesIn(program), 0u);
}

}  // namespace
}  // namespace runtimelang::engine::testing

// A language file that another program replaces over and over while the engine reads
// it: every LoadLang applies one whole version, never part of one and part of another.

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "forms/testing/memory_form.h"
#include "forms/testing/memory_runtime.h"
#include "profile/atomic_file.h"
#include "testing/fault_child_process.h"
#include "testing/scratch_directory.h"
#include "text/codepage.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

using forms::ControlKind;
using forms::Text;

constexpr int kControls = 3000;

// The caption that version `tag` gives every control; the versions differ in length,
// so that bytes of both in one read would show.
Text CaptionIn(char16_t tag) { return Text(1, tag) + Text(tag == u'A' ? 90 : 40, u'ж'); }

std::string Version(char16_t tag) {
  Text text = u"[General]\r\nAuthor=" + Text(1, tag) + u"\r\n[frmMain]\r\nCaption=" + Text(1, tag) +
              u"\r\n";
  for (int i = 0; i < kControls; ++i) {
    text += u"cmd" + text::FromUtf8(std::to_string(i)) + u"=" + CaptionIn(tag) + u"\r\n";
  }
  return text::EncodeWindows1251(text);
}

// Replaces `file` with one version after the other until `stop` reaches its end.
int ReplaceInALoop(const fs::path& file, int stop) {
  const std::string versions[] = {Version(u'A'), Version(u'B')};
  for (int i = 0;; ++i) {
    if (profile::ReplaceFile(file, versions[i % 2]) != profile::WriteStatus::Written) return 1;
    char byte;
    if (::read(stop, &byte, 1) == 0) return 0;
  }
}

TEST(FaultConcurrentRead, EveryLoadAppliesOneWholeVersion) {
  ScratchDirectory dir;
  dir.Write("en.lng", Version(u'A'));
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  ASSERT_EQ(::fcntl(pipe[0], F_SETFL, O_NONBLOCK), 0);
  ChildProcess writer([&] {
    ::close(pipe[1]);
    return ReplaceInALoop(dir / "en.lng", pipe[0]);
  });
  ::close(pipe[0]);

  forms::MemoryRuntime runtime(text::FromUtf8(dir.path().string()));
  clsLang lang(runtime);
  forms::MemoryForm form(u"frmMain");
  for (int i = 0; i < kControls; ++i) {
    form.Add(u"cmd" + text::FromUtf8(std::to_string(i)), ControlKind::CommandButton);
  }
  lang.AddForm(form);

  int seen_a = 0, seen_b = 0, mixed = 0;
  // Until both versions have come several times; bounded, should the writer stall.
  for (int load = 0; load < 2000 && (seen_a < 3 || seen_b < 3); ++load) {
    form.Let(u"Caption", u"-");
    for (int i = 0; i < kControls; ++i)
      form.Controls().Item(static_cast<std::int16_t>(i)).Let(u"Caption", u"-");
    lang.LoadLang(u"en.lng");
    const Text version = form.Get(u"Caption");
    bool whole = version == u"A" || version == u"B";
    for (int i = 0; whole && i < kControls; ++i) {
      whole = form.Controls().Item(static_cast<std::int16_t>(i)).Get(u"Caption") ==
              CaptionIn(version[0]);
    }
    const Text author = lang.GetLangAuthor(u"en.lng");
    whole = whole && (author == u"A" || author == u"B");
    if (!whole) ++mixed;
    seen_a += version == u"A" ? 1 : 0;
    seen_b += version == u"B" ? 1 : 0;
  }
  ::close(pipe[1]);
  EXPECT_EQ(writer.exit_code(), 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_GE(seen_a, 3);
  EXPECT_GE(seen_b, 3);
}

}  // namespace
}  // namespace runtimelang::engine::testing

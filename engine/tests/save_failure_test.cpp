// SaveLang where a write fails or is refused raises nothing: it writes what it can, and
// the file and the reason are reported to the forms runtime, once per save.

#include <sys/stat.h>

#include <chrono>
#include <optional>

#include "engine_fixture.h"
#include "profile/write_lock.h"
#include "testing/locking_reader.h"

namespace runtimelang::engine::testing {
namespace {

using namespace std::chrono_literals;

// Saves a small window to files that refuse a name, a text or the whole write, then compares the
// file and the runtime's list of write failures. The fixture registers the window with one button;
// tests add further controls, which the save picks up because it reads the window at that time.
// SaveLang must return without an error in each case, so the failure list is the only sign that
// something was lost.
class SaveFailureTest : public EngineTest {
 protected:
  SaveFailureTest() : form_(u"frmMain", u"Main") {
    form_.Add(u"cmdOK", ControlKind::CommandButton, u"OK");
    lang_.AddForm(form_);
  }
  forms::MemoryForm form_;
};

TEST_F(SaveFailureTest, ANameTheFileCannotHoldIsLeftOutAndReported) {
  // In an INI line the key ends at the first equals sign, so a=b=refused would read back as key a.
  // A line that begins with a bracket looks like a section header.
  form_.Add(u"a=b", ControlKind::CommandButton, u"refused");
  form_.Add(u"[T]", ControlKind::CommandButton, u"refused too");
  // Stands after the refused names to show that the save goes on past them.
  form_.Add(u"cmdLast", ControlKind::CommandButton, u"Last");
  EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"de.lng"); }), 0);
  EXPECT_EQ(ReadLanguageFile("de.lng"),
            "[General]\r\nLanguage=de.lng\r\nAuthor=Unknown\r\n[frmMain]\r\nCaption=Main\r\n"
            "cmdOK=OK\r\ncmdLast=Last\r\n");
  // Two names were refused, but one save makes one report. Its reason is the one for the first,
  // the equals sign.
  ASSERT_EQ(runtime_.write_failures().size(), 1u);
  EXPECT_EQ(runtime_.write_failures()[0].file, text::FromUtf8((dir_ / "de.lng").string()));
  EXPECT_NE(runtime_.write_failures()[0].reason.find(u"\"=\""), Text::npos);
}

// A Windows-1251 file keeps its encoding: a text it cannot hold is left out and reported,
// never written as "?"; the other texts are written.
TEST_F(SaveFailureTest, ATextTheFilesEncodingCannotHoldIsLeftOutAndReported) {
  WriteLanguageFile("de.lng", "[frmMain]\r\nCaption=Old\r\n");
  form_.Add(u"cmdOmega", ControlKind::CommandButton, u"Ω");
  EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"de.lng"); }), 0);
  // The section already in the file keeps its place in front, and [General] is added behind it. In
  // a new file [General] comes first.
  EXPECT_EQ(ReadLanguageFile("de.lng"),
            "[frmMain]\r\nCaption=Main\r\ncmdOK=OK\r\n[General]\r\nLanguage=de.lng\r\n"
            "Author=Unknown\r\n");
  ASSERT_EQ(runtime_.write_failures().size(), 1u);
  EXPECT_EQ(runtime_.write_failures()[0].reason,
            u"the value holds \"Ω\" (U+03A9), which the file's encoding cannot hold");
}

TEST_F(SaveFailureTest, AFileThatCannotBeWrittenIsReportedWithTheReason) {
  const struct {
    const char16_t* name;
    const char* file;
    const char16_t* reason;
  } cases[] = {
      {u"missing\\de.lng", "missing/de.lng", u"No such file or directory"},
      {u"", "", u"Is a directory"},
  };
  for (const auto& c : cases) {
    // The count is taken before each save, so the check below demands exactly one new report per
    // failure.
    const std::size_t reported = runtime_.write_failures().size();
    EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(c.name); }), 0);
    ASSERT_EQ(runtime_.write_failures().size(), reported + 1);
    EXPECT_EQ(runtime_.write_failures().back().file, text::FromUtf8((dir_ / c.file).string()));
    EXPECT_EQ(runtime_.write_failures().back().reason, c.reason);
  }
  // A save and a load that succeed must add nothing to the two reports from the loop.
  lang_.SaveLang(u"de.lng");
  lang_.LoadLang(u"de.lng");
  EXPECT_EQ(runtime_.write_failures().size(), 2u) << "a save or load that worked was reported";
}

TEST_F(SaveFailureTest, AFileAnotherWriterKeepsLockedIsLeftAsItWas) {
  WriteLanguageFile("de.lng", "[frmMain]\r\nCaption=Old\r\n");
  const std::chrono::milliseconds wait = profile::WriteLockWait();
  // A short wait lets the blocked save give up quickly. The former value is put back afterwards
  // because the setting is not tied to this test's own objects.
  profile::SetWriteLockWait(200ms);
  {
    // Held until the block ends, so the save runs against it for its whole wait.
    const profile::WriteLock other(dir_ / "de.lng");
    EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"de.lng"); }), 0);
  }
  profile::SetWriteLockWait(wait);
  EXPECT_EQ(ReadLanguageFile("de.lng"), "[frmMain]\r\nCaption=Old\r\n");
  ASSERT_EQ(runtime_.write_failures().size(), 1u);
  EXPECT_NE(runtime_.write_failures()[0].reason.find(u"locked"), Text::npos);
}

// Another user who may only read the file holds every lock a reader can take on it: the
// save goes ahead at once.
TEST_F(SaveFailureTest, AReaderOfAnotherUserCannotKeepASaveWaiting) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  WriteLanguageFile("de.lng", "[frmMain]\r\nCaption=Old\r\n");
  ::chmod(dir_.c_str(), 0755);
  ::chmod((dir_ / "de.lng").c_str(), 0644);
  // An optional lets the lock be released by reset() in the middle of the test. The reader is set
  // up while it is held and can take its locks after that.
  std::optional<profile::WriteLock> held(std::in_place, dir_ / "de.lng");
  runtimelang::testing::LockingReader reader(dir_ / "de.lng",
                                             dir_ / profile::LockFileName("de.lng"));
  held.reset();
  // If the reader held nothing, the save would succeed for the wrong reason and the test would
  // prove nothing.
  ASSERT_TRUE(reader.holding()) << "the reader failed with " << reader.failure();
  const std::chrono::milliseconds wait = profile::WriteLockWait();
  // A save that waited for the reader would run out of time and be reported, so an empty failure
  // list shows that it was not kept waiting.
  profile::SetWriteLockWait(300ms);
  EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"de.lng"); }), 0);
  profile::SetWriteLockWait(wait);
  // The streamed message is evaluated only when the expectation fails, and then the list has a
  // first element to read.
  EXPECT_TRUE(runtime_.write_failures().empty())
      << text::ToUtf8(runtime_.write_failures()[0].reason);
  EXPECT_EQ(ReadLanguageFile("de.lng"),
            "[frmMain]\r\nCaption=Main\r\ncmdOK=OK\r\n[General]\r\nLanguage=de.lng\r\n"
            "Author=Unknown\r\n");
}

}  // namespace
}  // namespace runtimelang::engine::testing

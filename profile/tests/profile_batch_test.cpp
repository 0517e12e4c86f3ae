// One-off profile reads and writes on files, and the batch that must leave the same
// bytes as those one-off writes would, with one read and at most one replacement.

#include "profile/profile_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "testing/scratch_directory.h"
#include "text/codepage.h"
#include <runtimelang/text.h>

namespace runtimelang::profile::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

using Value = std::optional<std::u16string>;

// Literals in this source are UTF-8, while the test files hold Windows-1251, so expected bytes
// with Cyrillic letters have to pass through here before they are compared with what is on disk.
std::string Ansi(std::string_view utf8) { return text::EncodeWindows1251(text::FromUtf8(utf8)); }

// The inode and modification time: a replacement gives the name a new inode.
struct Identity {
  ino_t inode;
  timespec mtime;
  // Compares the time field by field because timespec has no equality operator of its own. The
  // inode shows a replacement by a new file, the time a rewrite of the same one.
  bool operator==(const Identity& other) const {
    return inode == other.inode && mtime.tv_sec == other.mtime.tv_sec &&
           mtime.tv_nsec == other.mtime.tv_nsec;
  }
};

Identity IdentityOf(const fs::path& path) {
  // Zeroed, so that after a failed stat the function still returns defined values: EXPECT_EQ
  // records the failure and goes on, and ASSERT_EQ cannot be used in a function that returns a
  // value.
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_ino, status.st_mtim};
}

TEST(WriteProfileString, CreatesTheFileWhereItsDirectoryExists) {
  ScratchDirectory dir;
  EXPECT_EQ(WriteProfileString(dir / "new.lng", u"General", u"Author", u"Иван"),
            WriteStatus::Written);
  EXPECT_EQ(dir.Read("new.lng"), Ansi("[General]\r\nAuthor=Иван\r\n"));
  // The names are asked for in another letter case than they were written in, and still match.
  EXPECT_EQ(ReadProfileString(dir / "new.lng", u"general", u"AUTHOR"), u"Иван");
  EXPECT_FALSE(WriteProfileString(dir / "missing" / "new.lng", u"General", u"Author", u"x"));
  // The one entry is new.lng: the failed write made neither the missing directory nor anything
  // else that the snapshot lists.
  EXPECT_EQ(dir.Snapshot().size(), 1u);
}

TEST(WriteProfileString, WritesNothingWhenNothingChanges) {
  ScratchDirectory dir;
  EXPECT_EQ(WriteProfileString(dir / "none.lng", u"a", u"k", std::nullopt), WriteStatus::Unchanged);
  EXPECT_EQ(ReadProfileString(dir / "none.lng", u"a", u"k"), u"");
  EXPECT_FALSE(fs::exists(dir / "none.lng")) << "a removal or a read created the file";

  dir.Write("x.lng", "[a]\r\nk = v\r\n");
  const Identity before = IdentityOf(dir / "x.lng");
  // The line "k = v" already reads as "v", so this is no change, although a rewritten line would
  // be "k=v" without the blanks. The names differ in case only and find the same entry.
  EXPECT_EQ(WriteProfileString(dir / "x.lng", u"A", u"K", u"v"), WriteStatus::Unchanged);
  EXPECT_EQ(WriteProfileString(dir / "x.lng", u"a", u"j", std::nullopt), WriteStatus::Unchanged);
  EXPECT_EQ(IdentityOf(dir / "x.lng"), before);
}

TEST(WriteProfileString, NeverWritesOverAFileItCouldNotRead) {
  ScratchDirectory dir;
  // A directory under the file's name cannot be read as a file even by root, so this half of the
  // test holds for every user.
  fs::create_directory(dir / "x.lng");
  EXPECT_FALSE(WriteProfileString(dir / "x.lng", u"a", u"k", u"v"));
  if (RunningAsRoot()) return;  // root reads any file: the rest cannot happen
  dir.Write("secret.lng", "[a]\r\nk=1\r\n");
  // Mode 0200 allows writing but not reading. A writer that took the failed read for an empty file
  // would lose k=1.
  fs::permissions(dir / "secret.lng", fs::perms::owner_write);
  EXPECT_FALSE(WriteProfileString(dir / "secret.lng", u"a", u"j", u"2"));
  // Gives read permission back only so that the test itself can check the contents.
  fs::permissions(dir / "secret.lng", fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(dir.Read("secret.lng"), "[a]\r\nk=1\r\n");
}

TEST(ReadProfileString, SeesTheFileAsItIsAtThatMoment) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  EXPECT_EQ(ReadProfileString(dir / "x.lng", u"a", u"k"), u"1");
  // The new contents have the same length as the old, so a reader that kept the first contents and
  // compared sizes alone would still return 1.
  dir.Write("x.lng", "[a]\r\nk=2\r\n");
  EXPECT_EQ(ReadProfileString(dir / "x.lng", u"a", u"k"), u"2");
}

TEST(ProfileBatch, ReplacesTheFileOnlyAtCommit) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  ProfileBatch batch;
  batch.Write(dir / "x.lng", u"a", u"k", u"2");
  batch.Write(dir / "x.lng", u"b", u"j", u"3");
  // The batch reads its own pending write, 2, while the file on disk still holds 1 until the
  // commit.
  EXPECT_EQ(batch.Read(dir / "x.lng", u"a", u"k"), u"2");
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=1\r\n");
  EXPECT_EQ(batch.Commit(), WriteStatus::Written);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=2\r\n[b]\r\nj=3\r\n");
  EXPECT_EQ(batch.Commit(), WriteStatus::Unchanged) << "a second commit wrote again";
}

TEST(ProfileBatch, CommitsWhenItEnds) {
  ScratchDirectory dir;
  {
    // The inner scope ends before the files are read: nothing calls Commit, so the batch's
    // destructor has to write both.
    ProfileBatch batch;
    batch.Write(dir / "one.lng", u"a", u"k", u"1");
    batch.Write(dir / "two.lng", u"a", u"k", u"2");
  }
  EXPECT_EQ(dir.Read("one.lng"), "[a]\r\nk=1\r\n");
  EXPECT_EQ(dir.Read("two.lng"), "[a]\r\nk=2\r\n");
}

TEST(ProfileBatch, LeavesFilesUntouchedWhenNothingChanged) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  const Identity before = IdentityOf(dir / "x.lng");
  ProfileBatch batch;
  // Three writes that change nothing: the value the key already has, the removal of a missing key,
  // and a removal from a file that does not exist.
  batch.Write(dir / "x.lng", u"a", u"k", u"1");
  batch.Write(dir / "x.lng", u"a", u"j", std::nullopt);
  batch.Write(dir / "none.lng", u"a", u"k", std::nullopt);
  EXPECT_EQ(batch.Read(dir / "other.lng", u"a", u"k"), u"");
  EXPECT_EQ(batch.Commit(), WriteStatus::Unchanged);
  EXPECT_EQ(IdentityOf(dir / "x.lng"), before);
  EXPECT_EQ(dir.Snapshot().size(), 1u) << "a file was created";
}

// The commit still writes the batch's other files, reports the read-only one alone, and
// returns its reason.
TEST(ProfileBatch, FailsAsSeparateWritesWouldOnAReadOnlyFile) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  fs::permissions(dir / "x.lng", static_cast<fs::perms>(0444));
  // The test has no exception for root, so the refusal is expected even of a caller whom mode 0444
  // alone would not stop.
  EXPECT_FALSE(WriteProfileString(dir / "x.lng", u"a", u"k", u"2"));
  ProfileBatch batch;
  batch.Write(dir / "x.lng", u"a", u"k", u"2");
  batch.Write(dir / "x.lng", u"b", u"j", u"3");
  batch.Write(dir / "y.lng", u"a", u"k", u"2");
  std::vector<fs::path> reported;
  const Result<WriteStatus> committed =
      batch.Commit([&](const fs::path& file, const Error&) { reported.push_back(file); });
  ASSERT_FALSE(committed);
  EXPECT_EQ(committed.error().code, StoreError::NotWritable) << committed.error().Message();
  // Two writes to x.lng were pending, yet it is reported once: failures are counted by file, not
  // by write.
  EXPECT_EQ(reported, std::vector<fs::path>{dir / "x.lng"});
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=1\r\n");
  EXPECT_EQ(dir.Read("y.lng"), "[a]\r\nk=2\r\n");
  EXPECT_EQ(dir.Snapshot().size(), 2u);
}

// What saving a template into a translator's file does: values in place, new keys at
// the end of their sections, exception keys into earlier sections afterwards, a new
// section at the end; comments, blank lines and the translator's spacing stay.
TEST(ProfileBatch, MergesIntoAHandEditedFileAsSeparateWritesWould) {
  const struct {
    std::u16string_view section, key, value;
  } writes[] = {
      {u"General", u"Language", u"Русский"},     {u"General", u"Author", u"Пётр"},
      {u"frmMain", u"Caption", u"Главное окно"}, {u"frmMain", u"Command1", u"&Создать"},
      {u"frmMain", u"Command2", u"Тестировать"}, {u"frmMain", u"Command3", u"&Об авторе"},
      {u"frmAbout", u"Caption", u"О программе"}, {u"frmMain", u"cmdApply1", u"Сохранить"},
  };
  ScratchDirectory dir;
  const fs::path data = LANG_TEST_DATA_DIR;
  fs::copy_file(data / "hand_edited.lng", dir / "batch.lng");
  fs::copy_file(data / "hand_edited.lng", dir / "one_by_one.lng");
  {
    ProfileBatch batch;
    for (const auto& w : writes) {
      batch.Write(dir / "batch.lng", w.section, w.key, std::u16string(w.value));
      ASSERT_TRUE(
          WriteProfileString(dir / "one_by_one.lng", w.section, w.key, std::u16string(w.value)));
    }
  }
  // Both results are compared with a stored file and not just with each other, so a mistake common
  // to the two ways of writing shows too.
  const std::string expected = ScratchDirectory::ReadFile(data / "hand_edited_saved.lng");
  EXPECT_EQ(dir.Read("batch.lng"), expected);
  EXPECT_EQ(dir.Read("one_by_one.lng"), expected);
}

// Random mixed writes and reads, made one by one on one file and in a batch on a copy
// of it: the reads return alike all along and the bytes end alike.
TEST(ProfileBatch, LeavesTheBytesThatSeparateWritesLeave) {
  // In turn: no file at all, a last line without a line break, and an LF file with a key before
  // the first header and sections that differ only in case.
  const std::optional<std::string_view> starts[] = {
      std::nullopt,
      "[a]\r\nk=1\r\n\r\n; c\r\n[b]\r\nj=2",
      "k=0\n[A]\nK=1\n[a]\nj=1\n",
  };
  const std::u16string_view sections[] = {u"a", u"A", u"b", u"Строки", u""};
  const std::u16string_view keys[] = {u"k", u"K", u"j", u"Автор", u"АВТОР"};
  const std::u16string_view values[] = {u"1", u"2", u" v ", u"\"q\"", u"Иван", u""};
  // A fixed seed makes each failure repeatable. With 24 runs over 3 starts, each start gets 8
  // different histories.
  std::mt19937 random(7);
  for (int run = 0; run < 24; ++run) {
    ScratchDirectory dir;
    const auto& start = starts[run % std::size(starts)];
    if (start) {
      dir.Write("one_by_one.lng", std::string(*start));
      dir.Write("batch.lng", std::string(*start));
    }
    {
      // Declared after the directory and inside its own scope, so it commits before the comparison
      // below and before the directory goes away, also when an ASSERT leaves the test early.
      ProfileBatch batch;
      for (int step = 0; step < 12; ++step) {
        const auto section = sections[random() % std::size(sections)];
        const auto key = keys[random() % std::size(keys)];
        if (random() % 4 == 0) {
          ASSERT_EQ(batch.Read(dir / "batch.lng", section, key),
                    ReadProfileString(dir / "one_by_one.lng", section, key));
          continue;
        }
        // Left empty in about one write of three, which removes the key. That differs from the
        // empty string among the values, which keeps the key with nothing after "=".
        Value value;
        if (random() % 3 != 0) value = std::u16string(values[random() % std::size(values)]);
        batch.Write(dir / "batch.lng", section, key, value);
        ASSERT_TRUE(WriteProfileString(dir / "one_by_one.lng", section, key, value)) << run;
      }
    }
    // Existence is compared first: a run that starts without a file and draws only reads and
    // removals must create none on either side.
    ASSERT_EQ(fs::exists(dir / "batch.lng"), fs::exists(dir / "one_by_one.lng")) << run;
    ASSERT_EQ(dir.Read("batch.lng"), dir.Read("one_by_one.lng")) << run;
  }
}

}  // namespace
}  // namespace runtimelang::profile::testing

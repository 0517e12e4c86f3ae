// The command-line tool as a translator's script runs it: UTF-8 in and out, exit
// status 0 done, 1 problems (a failed write), 2 usage error; get, set and unset.

#include <gtest/gtest.h>

#include <vector>

#include "text/codepage.h"
#include "tools/tests/lngtool_runner.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool::testing {
namespace {

// Drives get, set and unset as separate runs of the tool, so that what one command leaves for the
// next passes through the file on disk. The tests compare exit statuses, messages and the file's
// bytes. They also pin the encoding that set chooses: an existing file keeps its own, and a new
// one is Windows-1251 unless the value needs a character which that lacks. The last two tests turn
// to the command line itself, with wrong usage and the help texts.
TEST_F(LngtoolTest, SetsGetsAndUnsetsInUtf8) {
  EXPECT_EQ(Run({"set", "ru.lng", "Строки", "Автор", "Иван Петров"}).status, 0);
  EXPECT_EQ(dir_.Read("ru.lng"),
            text::EncodeWindows1251(text::FromUtf8("[Строки]\r\nАвтор=Иван Петров\r\n")));
  // Section and key match without regard to case, Cyrillic letters included.
  const ToolOutcome got = Run({"get", "ru.lng", "СТРОКИ", "автор"});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, "Иван Петров\n");
  EXPECT_EQ(Run({"unset", "ru.lng", "Строки", "Автор"}).status, 0);
  EXPECT_EQ(Run({"get", "ru.lng", "Строки", "Автор"}).status, 1);
}

TEST_F(LngtoolTest, GetTellsAMissingEntryFromAnEmptyOne) {
  // The key empty stands in [S] only, so asking for it in [T] shows that a lookup stays within its
  // section. [U] has no header at all and gets the same message. An entry that is there but empty
  // prints a bare line break with status 0, whether it is written as nothing or as two quotes.
  dir_.Write("ru.lng", "[S]\r\nempty=\r\nquoted=\"\"\r\n[T]\r\n");
  const struct {
    std::string section, key;
    int status;
    std::string out, err;
  } cases[] = {
      {"S", "empty", 0, "\n", ""},
      {"s", "QUOTED", 0, "\n", ""},
      {"S", "none", 1, "", "lngtool: ru.lng has no entry none in [S]\n"},
      {"T", "empty", 1, "", "lngtool: ru.lng has no entry empty in [T]\n"},
      {"U", "empty", 1, "", "lngtool: ru.lng has no entry empty in [U]\n"},
  };
  for (const auto& c : cases) {
    const ToolOutcome got = Run({"get", "ru.lng", c.section, c.key});
    EXPECT_EQ(got.status, c.status) << c.section << " " << c.key;
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.err, c.err);
  }
}

// A read finds the next of duplicated keys once the first is gone, in the first section
// of a name only: unset leaves none that a read finds, and the rest of the file as it is.
TEST_F(LngtoolTest, UnsetRemovesEveryLineAReadWouldFind) {
  // "K=1" and " k =3" are both the key k, since case and the blanks around a key do not count. The
  // line before any header, the comment and the k of the later [s] must outlive the unset.
  dir_.Write("ru.lng",
             "k=before any header\r\n[S]\r\nK=1\r\n; k=comment\r\nother=2\r\n k =3\r\n"
             "[s]\r\nk=later section\r\n");
  EXPECT_EQ(Run({"unset", "ru.lng", "S", "k"}).status, 0);
  // Status 1 although the later [s] still holds a k: a read does not go on to a second section of
  // the same name.
  EXPECT_EQ(Run({"get", "ru.lng", "S", "k"}).status, 1);
  EXPECT_EQ(dir_.Read("ru.lng"),
            "k=before any header\r\n[S]\r\n; k=comment\r\nother=2\r\n"
            "[s]\r\nk=later section\r\n");
}

TEST_F(LngtoolTest, KeepsAUnicodeFilesEncodingAndSaysWhatWindows1251CannotHold) {
  Install("unicode/german_utf8.lng", "de.lng");
  EXPECT_EQ(Run({"set", "de.lng", "frmMain", "mnuQuit", "&Beenden … 😀"}).status, 0);
  std::string expected = FixtureBytes("unicode/german_utf8.lng");
  const std::string last_entry = "Text1=Textfeld\r\n";
  // The fixture must hold the Text1 line: without it, npos plus the line's 16 characters would
  // wrap round to 15, and the new entry would be expected there.
  expected.insert(expected.find(last_entry) + last_entry.size(), "mnuQuit=&Beenden … 😀\r\n");
  EXPECT_EQ(dir_.Read("de.lng"), expected);
  EXPECT_EQ(Run({"get", "de.lng", "FRMMAIN", "MNUQUIT"}).out, "&Beenden … 😀\n");

  // A new file is UTF-8 for it; a Windows-1251 file refuses it and stays as it was.
  EXPECT_EQ(Run({"set", "new.lng", "frmMain", "mnuQuit", "&Beenden ✓"}).status, 0);
  EXPECT_EQ(dir_.Read("new.lng"), "\xEF\xBB\xBF[frmMain]\r\nmnuQuit=&Beenden ✓\r\n");
  dir_.Write("ru.lng", "[frmMain]\r\nmnuQuit=x\r\n");
  const ToolOutcome refused = Run({"set", "ru.lng", "frmMain", "mnuQuit", "&Beenden ✓"});
  // A value that the encoding cannot hold counts as wrong input, status 2, not as a failed write,
  // status 1.
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "lngtool: cannot write ru.lng: the value holds \"✓\" (U+2713), which the file's "
            "encoding cannot hold\n");
  EXPECT_EQ(dir_.Read("ru.lng"), "[frmMain]\r\nmnuQuit=x\r\n");
}

TEST_F(LngtoolTest, ReportsAFailedWriteAndAnUnreadableFile) {
  // The directory "missing" does not exist and set does not create it, so the write itself fails.
  const ToolOutcome outcome = Run({"set", "missing/ru.lng", "a", "k", "v"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("missing/ru.lng"), std::string::npos) << outcome.err;
  const ToolOutcome get = Run({"get", "missing.lng", "a", "k"});
  // An unreadable file gives 2, which keeps it apart from the 1 of an entry that is not found.
  EXPECT_EQ(get.status, 2);
  EXPECT_EQ(get.err, "lngtool: cannot read missing.lng: No such file or directory\n");
}

TEST_F(LngtoolTest, RefusesWhatItDoesNotUnderstand) {
  // The rows cover no command, an unknown one, too few operands, an unknown option or encoding,
  // and a "--to" that is absent or has no value after it.
  const std::vector<std::string> wrong[] = {{},
                                            {"frob"},
                                            {"get", "ru.lng", "a"},
                                            {"set", "ru.lng", "a", "k"},
                                            {"unset"},
                                            {"check", "a.lng"},
                                            {"stats", "a.lng"},
                                            {"update", "--keep", "a.lng", "b.lng"},
                                            {"convert", "ru.lng"},
                                            {"convert", "--to", "latin-1", "ru.lng"},
                                            {"convert", "ru.lng", "--to"}};
  for (const auto& args : wrong) {
    const ToolOutcome outcome = Run(args);
    // back() may not be called on the empty first row, hence the test before it.
    EXPECT_EQ(outcome.status, 2) << (args.empty() ? "" : args.back());
    EXPECT_NE(outcome.err.find("lngtool"), std::string::npos) << outcome.err;
  }
  // The set row lacks only its value; it must be refused before the file is created.
  EXPECT_FALSE(fs::exists(dir_ / "ru.lng"));
}

TEST_F(LngtoolTest, HelpsWithEachCommand) {
  const ToolOutcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* usage :
       {"lngtool get FILE SECTION KEY", "lngtool set FILE SECTION KEY VALUE",
        "lngtool unset FILE SECTION KEY", "lngtool check TEMPLATE FILE",
        "lngtool stats TEMPLATE FILE...", "lngtool update [--drop-stale] TEMPLATE FILE",
        "lngtool convert [--from ENCODING] --to ENCODING FILE"}) {
    EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
    // "lngtool " takes 8 characters, so the command starts at 8 and ends at the next space: for
    // get that space is at 11, and 11 - 8 leaves 3 letters.
    const std::string command = std::string(usage).substr(8, std::string(usage).find(' ', 8) - 8);
    const ToolOutcome own = Run({command, "--help"});
    EXPECT_EQ(own.status, 0) << command;
    // Searching backwards from position 0 can match only at the very start, so the usage line has
    // to come first.
    EXPECT_EQ(own.out.rfind(std::string("usage: ") + usage + "\n", 0), 0u) << own.out;
    EXPECT_NE(own.out.find("Exit status"), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace runtimelang::lngtool::testing

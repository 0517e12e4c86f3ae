// lngtool export and import: a translation goes to a translators' tool's format and
// comes back byte for byte, in every encoding and format; the tools themselves take
// what export writes, and import takes what they write.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lngtool_runner.h"
#include "profile/profile_codec.h"
#include "profile/unicode_codecs.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool::testing {
namespace {

// The texts of one translation, laid out as a translator's file: comments, quoted
// blanks, access keys, a literal "&", a separator, an ICU plural pattern, a tab, a
// control character, line breaks in triple quotes (CR LF, LF, an escaped backslash),
// and an old unquoted value that holds "\n" as two characters.
struct Texts {
  // The initialisers below go by position, so the order of these fields must match theirs. The
  // texts are held as they stand in a file: `lines` brings its own triple quotes and escapes,
  // while the quotes around `by` are added where the file text is put together.
  std::u16string language, author, caption, apply, field, by, files, tabbed, control, lines, path;
};

// The template is written in Windows-1251, so these texts must stay within what it holds. In
// `path`, "\new" and "\table" contain the pairs "\n" and "\t", which must come through as a
// backslash and a letter, not as a line break and a tab.
const Texts kEnglish = {u"English",
                        u"Jane Doe",
                        u"Application",
                        u"&Apply",
                        u"Fish && chips",
                        u"Translated by: ",
                        u"{count, plural, one {# file} other {# files}}",
                        u"a\tb",
                        u"x\x01y",
                        u"\"\"\"First line\\r\\nSecond \\\\ line\"\"\"",
                        u"C:\\new\\table"};
// Used with Windows-1251, so only characters of that encoding may occur. Each text must differ
// from the English one, since a text equal to the template's counts as untranslated: the letters
// in `control` are Cyrillic, though they look like the Latin x and y.
const Texts kRussian = {u"Русский",
                        u"Иван Петров",
                        u"Приложение",
                        u"&Применить",
                        u"Рыба && картошка",
                        u"Перевёл: ",
                        u"{count, plural, one {# файл} few {# файла} other {# файлов}}",
                        u"а\tб",
                        u"х\x01у",
                        u"\"\"\"Первая строка\\r\\nВторая \\\\ строка\"\"\"",
                        u"C:\\новая\\nтаблица"};
// Windows-1251 has no Greek letters, so this goes with the Unicode encodings only. 😀 lies beyond
// U+FFFF: it takes a surrogate pair in UTF-16 and four bytes in UTF-8. `lines` breaks with "\n"
// alone, where the other two have "\r\n".
const Texts kGreek = {u"Ελληνικά",
                      u"Νίκος 😀",
                      u"Εφαρμογή",
                      u"&Εφαρμογή",
                      u"Ψάρι && πατάτες",
                      u"Μετάφραση: ",
                      u"{count, plural, one {# αρχείο} other {# αρχεία}}",
                      u"α\tβ",
                      u"χ\x01ψ",
                      u"\"\"\"Πρώτη\\nΔεύτερη \\\\ γραμμή 😀\"\"\"",
                      u"C:\\νέο\\nαρχείο"};

// Has twelve entries but eleven messages, as the separator SePor1 is not exported. That is the 11
// in the counts the tests expect, so an entry added here changes them. Author occurs in [General]
// and in [Strings], so a key alone does not identify a message.
std::u16string TemplateText() {
  const Texts& t = kEnglish;
  return u"[General]\r\nLanguage=" + t.language + u"\r\nAuthor=" + t.author +
         u"\r\n; The main window\r\n[frmMain]\r\n; Shown in the title bar\r\nCaption=" + t.caption +
         u"\r\ncmdApply=" + t.apply + u"\r\nSePor1=-\r\nText1=" + t.field +
         u"\r\n[Strings]\r\nAuthor=\"" + t.by + u"\"\r\nFiles=" + t.files + u"\r\nTabbed=" +
         t.tabbed + u"\r\nControl=" + t.control + u"\r\nLines=" + t.lines + u"\r\nPath=" + t.path +
         u"\r\n";
}

// A translation's own layout, which differs from the template's: its own comments and
// order.
std::u16string TranslationText(const Texts& t) {
  // tr.lng is made with the translated texts and fresh.lng with the English ones, so before
  // encoding the two differ in nothing but the texts. This is what lets an import into fresh.lng
  // be compared with tr.lng byte by byte.
  return u"[General]\r\nLanguage=" + t.language + u"\r\nAuthor=" + t.author +
         u"\r\n[frmMain]\r\ncmdApply=" + t.apply +
         u"\r\n; Kept short: the title bar is narrow\r\nCaption=" + t.caption +
         u"\r\nSePor1=-\r\nText1=" + t.field + u"\r\n\r\n[Strings]\r\nAuthor=\"" + t.by +
         u"\"\r\nFiles=" + t.files + u"\r\nTabbed=" + t.tabbed + u"\r\nPath=" + t.path +
         u"\r\nControl=" + t.control + u"\r\nLines=" + t.lines + u"\r\n";
}

// The mark comes from the codec, so `text` must not begin with U+FEFF itself, or a Unicode file
// would have two. Tests that call Encode directly put U+FEFF in the text instead.
std::string Encoded(const profile::ProfileCodec& codec, std::u16string_view text) {
  return std::string(codec.Mark()) + codec.Encode(text);
}

// Holds references for the codec and the texts: a copy shares them, and they must live as long as
// it does.
struct Encoding {
  const char* name;
  const profile::ProfileCodec& codec;
  const Texts& texts;
};

// Tests pick rows by index, and the one that takes row 1 expects Greek text, so the order matters.
const Encoding kEncodings[] = {
    {"Windows-1251", profile::Windows1251Codec::Instance(), kRussian},
    {"UTF-8", profile::Utf8Codec::Instance(), kGreek},
    {"UTF-16LE", profile::Utf16Codec::LittleEndian(), kGreek},
    {"UTF-16BE", profile::Utf16Codec::BigEndian(), kGreek},
};

const char* const kFormats[] = {"po", "ts", "xliff"};

// `command -v` succeeds for a name found on PATH and also for a path to an executable, so it
// serves for the Qt tools as well, which are given with their directory.
bool HasProgram(const std::string& program) {
  return std::system(("command -v " + ShellQuoted(program) + " >/dev/null 2>&1").c_str()) == 0;
}

const std::string kQtTools = "/usr/lib/qt6/bin/";

class ExchangeTest : public LngtoolTest {
 protected:
  void SetUp() override {
    LngtoolTest::SetUp();
    // Under LeakSanitizer, the leaks of gettext's PO reader are suppressed; the count of
    // them must not come among what import says on standard error.
    if (const char* options = std::getenv("LSAN_OPTIONS")) {
      // Adds to the options already set instead of replacing them. They are copied into a string
      // first, as setenv may make the pointer from getenv invalid.
      const std::string quiet = std::string(options) + ":print_suppressions=0";
      ::setenv("LSAN_OPTIONS", quiet.c_str(), 1);
    }
  }
  // template.lng, tr.lng (translated) and fresh.lng (its layout, still the template's
  // texts) in `encoding`.
  void WriteFiles(const Encoding& encoding) {
    // The template stays English in Windows-1251 whatever `encoding` is, so for three of the four
    // rows it is encoded differently from the translation.
    dir_.Write("template.lng", Encoded(profile::Windows1251Codec::Instance(), TemplateText()));
    dir_.Write("tr.lng", Encoded(encoding.codec, TranslationText(encoding.texts)));
    dir_.Write("fresh.lng", Encoded(encoding.codec, TranslationText(kEnglish)));
  }
  // Runs a shell command in the scratch directory; its exit status.
  int Shell(const std::string& command) {
    // `command` is not quoted, so its redirections work and their files land in the scratch
    // directory. If cd fails, it does not run.
    const int status =
        std::system(("cd " + ShellQuoted(dir_.path().string()) + " && " + command).c_str());
    // system gives a wait status, not an exit code: on Linux, exit code 1 arrives as 256. A shell
    // ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(ExchangeTest, RoundTripsGiveBackEveryByte) {
  for (const Encoding& encoding : kEncodings) {
    for (const std::string format : kFormats) {
      SCOPED_TRACE(std::string(encoding.name) + " through " + format);
      // Written again for every pair, since the second import below fills fresh.lng.
      WriteFiles(encoding);
      const std::string out = "tr." + format;
      const ToolOutcome exported =
          Run({"export", "--to", format, "--language", "xx", "template.lng", "tr.lng", out});
      EXPECT_EQ(exported.status, 0) << exported.err;
      EXPECT_EQ(exported.out, out + ": 11 messages, 11 translated\n");
      const std::string translated = dir_.Read("tr.lng");
      // Into the file it came from: nothing to write.
      const ToolOutcome again = Run({"import", "--from", format, out, "template.lng", "tr.lng"});
      EXPECT_EQ(again.status, 0) << again.err;
      EXPECT_EQ(again.out, "tr.lng: 0 written from " + out + "\n");
      EXPECT_EQ(dir_.Read("tr.lng"), translated);
      // Into the same layout still holding the template's texts: the translation again.
      const ToolOutcome fresh = Run({"import", "--from", format, out, "template.lng", "fresh.lng"});
      // All eleven texts differ from the English, so eleven are written. The translator's comment
      // is the same in both files and is therefore not counted.
      EXPECT_EQ(fresh.status, 0) << fresh.err;
      EXPECT_EQ(fresh.out, "fresh.lng: 11 written from " + out + "\n");
      EXPECT_EQ(dir_.Read("fresh.lng"), translated);
    }
  }
}

// Untranslated messages are marked as each format marks them; comments go along.
TEST_F(ExchangeTest, ExportMarksUntranslatedMessagesAndCarriesComments) {
  WriteFiles(kEncodings[1]);
  // There are two ways of being untranslated: here the value is the same as the source, in the
  // next step the entry is gone. Messages come from the template, so the export still has 11, of
  // which 11 - 2 = 9 are translated.
  ASSERT_EQ(Run({"set", "tr.lng", "frmMain", "cmdApply", "&Apply"}).status, 0);  // the template's
  ASSERT_EQ(Run({"unset", "tr.lng", "frmMain", "Text1"}).status, 0);
  // The formats name a message differently: PO joins section and key in msgctxt, TS has the
  // section as context name and the key as comment, XLIFF the key as unit id. Comments stay apart
  // by origin: in PO, "# " is the translation's and "#. " the template's.
  const struct {
    const char* format;
    std::vector<std::string> expected;
  } cases[] = {
      {"po",
       {"msgctxt \"frmMain/cmdApply\"\nmsgid \"&Apply\"\nmsgstr \"\"\n",
        "msgctxt \"frmMain/Text1\"\nmsgid \"Fish && chips\"\nmsgstr \"\"\n",
        "# Kept short: the title bar is narrow\n#. Shown in the title bar\n",
        "msgctxt \"Strings/Author\"\nmsgid \"Translated by: \"\nmsgstr \"Μετάφραση: \"\n"}},
      {"ts",
       {"<source>&amp;Apply</source>\n        <comment>cmdApply</comment>\n        "
        "<translation type=\"unfinished\"></translation>",
        "<extracomment>Shown in the title bar</extracomment>\n        "
        "<translatorcomment>Kept short: the title bar is narrow</translatorcomment>",
        "<context>\n    <name>frmMain</name>"}},
      {"xliff",
       {"<unit id=\"cmdApply\" name=\"cmdApply\">\n        <segment state=\"initial\">\n"
        "          <source>&amp;Apply</source>\n        </segment>",
        "<note category=\"translator\">Kept short: the title bar is narrow</note>",
        "<note category=\"developer\">Shown in the title bar</note>",
        "<source xml:space=\"preserve\">Translated by: </source>"}},
  };
  for (const auto& c : cases) {
    const std::string out = std::string("tr.") + c.format;
    const ToolOutcome exported = Run({"export", "--to", c.format, "template.lng", "tr.lng", out});
    EXPECT_EQ(exported.out, out + ": 11 messages, 9 translated\n");
    const std::string written = dir_.Read(out);
    for (const std::string& part : c.expected) {
      EXPECT_NE(written.find(part), std::string::npos) << c.format << ": " << part << "\n"
                                                       << written;
    }
    // Separators are the same in every language: no message.
    EXPECT_EQ(written.find("SePor1"), std::string::npos) << c.format;
  }
}

// A tool that is not installed is a failure, not a skip, but the other tools are still tried.
TEST_F(ExchangeTest, TheToolsTakeWhatExportWrites) {
  WriteFiles(kEncodings[0]);
  for (const char* format : kFormats) {
    ASSERT_EQ(Run({"export", "--to", format, "--language", "ru", "--source-language", "en_GB",
                   "template.lng", "tr.lng", std::string("tr.") + format})
                  .status,
              0);
  }
  if (HasProgram("msgfmt")) {
    // The exit status alone would let warnings pass, so standard error must be empty as well.
    EXPECT_EQ(Shell("msgfmt --check -o tr.mo tr.po 2>msgfmt.err"), 0) << dir_.Read("msgfmt.err");
    EXPECT_EQ(dir_.Read("msgfmt.err"), "");
  } else {
    ADD_FAILURE() << "msgfmt is not installed (gettext)";
  }
  if (HasProgram(kQtTools + "lrelease")) {
    EXPECT_EQ(Shell(kQtTools + "lrelease tr.ts -qm tr.qm >lrelease.out 2>&1"), 0)
        << dir_.Read("lrelease.out");
    // Eleven finished means that no message was exported as unfinished, which lrelease would count
    // apart.
    EXPECT_NE(dir_.Read("lrelease.out").find("Generated 11 translation(s) (11 finished"),
              std::string::npos)
        << dir_.Read("lrelease.out");
    EXPECT_EQ(Shell(kQtTools + "lconvert -i tr.ts -o check.po 2>lconvert.err"), 0)
        << dir_.Read("lconvert.err");
  } else {
    ADD_FAILURE() << "lrelease is not installed (qt6-l10n-tools)";
  }
  // One --source-language value, en_GB, is written in each format's own way: XLIFF has language
  // tags with a hyphen, en-GB, while TS keeps the underscore.
  EXPECT_NE(dir_.Read("tr.xliff").find("srcLang=\"en-GB\" trgLang=\"ru\""), std::string::npos);
  EXPECT_NE(dir_.Read("tr.ts").find("sourcelanguage=\"en_GB\" language=\"ru\""), std::string::npos);
  if (HasProgram("xmllint")) {
    EXPECT_EQ(Shell("xmllint --noout --schema " + ShellQuoted(LANG_XLIFF_SCHEMA) +
                    " tr.xliff 2>xmllint.err"),
              0)
        << dir_.Read("xmllint.err");
  } else {
    ADD_FAILURE() << "xmllint is not installed (libxml2-utils)";
  }
}

// What msgmerge and lconvert write (their own wrapping, quoting and order) imports as
// what export wrote.
TEST_F(ExchangeTest, ImportTakesWhatTheToolsWrite) {
  // `tool` is the whole command line, `program` the name to look for beforehand. Merging tr.po
  // with itself rewrites the file without changing a translation; a width of 20 makes msgcat break
  // longer texts into several quoted pieces, which import must join again.
  const struct {
    const char* format;
    std::string tool;  // makes their.FORMAT from tr.FORMAT
    std::string program;
  } cases[] = {
      {"po", "msgmerge --quiet --no-wrap -o their.po tr.po tr.po", "msgmerge"},
      {"po", "msgcat --width=20 -o their.po tr.po", "msgcat"},
      {"ts", kQtTools + "lconvert -i tr.ts -o their.ts", kQtTools + "lconvert"},
  };
  for (const Encoding& encoding : {kEncodings[0], kEncodings[2]}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(encoding.name) + ": " + c.tool);
      if (!HasProgram(c.program)) {
        ADD_FAILURE() << c.program << " is not installed";
        continue;
      }
      WriteFiles(encoding);
      ASSERT_EQ(
          Run({"export", "--to", c.format, "template.lng", "tr.lng", std::string("tr.") + c.format})
              .status,
          0);
      ASSERT_EQ(Shell(c.tool), 0);
      const ToolOutcome imported =
          Run({"import", "--from", c.format, std::string("their.") + c.format, "template.lng",
               "fresh.lng"});
      EXPECT_EQ(imported.status, 0) << imported.err;
      // tr.lng is only read after WriteFiles, so it still holds what was exported.
      EXPECT_EQ(dir_.Read("fresh.lng"), dir_.Read("tr.lng"));
    }
  }
}

// A translator's edits as the tools leave them: a changed translation comes in, a
// fuzzy one or one still unfinished does not, and nothing else of the file changes.
TEST_F(ExchangeTest, ImportTakesOnlyWhatIsTranslated) {
  dir_.Write("en.lng", "[M]\r\nOpen=&Open\r\nSave=&Save\r\nQuit=&Quit\r\n");
  // The blanks around "=" in Open must survive. Save still has the English text and Quit is
  // missing, so the import has an entry it could change and one it could add.
  dir_.Write("de.lng", "\xEF\xBB\xBF; mine\r\n[M]\r\nOpen = &Öffnen\r\nSave=&Save\r\n");
  // None of these may be written: Open has the value already in the file, Save is fuzzy, Quit has
  // an empty msgstr, and Old is obsolete (#~).
  dir_.Write("de.po",
             "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
             "msgctxt \"M/Open\"\nmsgid \"&Open\"\nmsgstr \"&Öffnen\"\n\n"
             "#, fuzzy\nmsgctxt \"M/Save\"\nmsgid \"&Save\"\nmsgstr \"&Sichern\"\n\n"
             "msgctxt \"M/Quit\"\nmsgid \"&Quit\"\nmsgstr \"\"\n\n"
             "#~ msgctxt \"M/Old\"\n#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n");
  // Save is unfinished and stays out; Quit is finished and is the one entry written. Open is not
  // in this file at all, and its line in de.lng stays.
  dir_.Write("de.ts",
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n"
             "<context><name>M</name>\n"
             "<message><source>&amp;Save</source><comment>Save</comment>"
             "<translation type=\"unfinished\">&amp;Sichern</translation></message>\n"
             "<message><source>&amp;Quit</source><comment>Quit</comment>"
             "<translation>&amp;Beenden</translation></message>\n"
             "</context></TS>\n");
  EXPECT_EQ(Run({"import", "--from", "po", "de.po", "en.lng", "de.lng"}).out,
            "de.lng: 0 written from de.po\n");
  const ToolOutcome ts = Run({"import", "--from", "ts", "de.ts", "en.lng", "de.lng"});
  EXPECT_EQ(ts.status, 0) << ts.err;
  EXPECT_EQ(ts.out, "de.lng: 1 written from de.ts\n");
  EXPECT_EQ(dir_.Read("de.lng"),
            "\xEF\xBB\xBF; mine\r\n[M]\r\nOpen = &Öffnen\r\nSave=&Save\r\nQuit=&Beenden\r\n");
}

// A translator's comment comes back above its entry, in place of the one there; a
// file without comments takes none away.
TEST_F(ExchangeTest, ImportWritesTranslatorsComments) {
  // The template's own comment must not turn up in de.lng: only the translator's comments are
  // imported.
  dir_.Write("en.lng", "[M]\r\n; for translators\r\nOpen=&Open\r\nSave=&Save\r\n");
  // One comment of two lines above Open and one above Save. ";two lines" has no blank after the
  // semicolon, but comes back as "; two lines".
  const std::string commented =
      "\xEF\xBB\xBF[M]\r\n; mine\r\n;two lines\r\nOpen=&Öffnen\r\n; a new one\r\nSave=&Save\r\n";
  // The values are the same as in `commented`, so the import has 0 texts to write and 2 comments:
  // Open's "; old" is replaced and Save gets its first.
  const std::string other = "\xEF\xBB\xBF[M]\r\n; old\r\nOpen=&Öffnen\r\nSave=&Save\r\n";
  for (const std::string format : kFormats) {
    SCOPED_TRACE(format);
    dir_.Write("de.lng", commented);
    ASSERT_EQ(Run({"export", "--to", format, "en.lng", "de.lng", "de." + format}).status, 0);
    dir_.Write("de.lng", other);
    const ToolOutcome imported =
        Run({"import", "--from", format, "de." + format, "en.lng", "de.lng"});
    EXPECT_EQ(imported.out, "de.lng: 0 written, 2 comments from de." + format + "\n");
    EXPECT_EQ(dir_.Read("de.lng"),
              "\xEF\xBB\xBF[M]\r\n; mine\r\n; two lines\r\nOpen=&Öffnen\r\n; a new one\r\n"
              "Save=&Save\r\n");
  }
  dir_.Write("de.lng", other);
  // Save has no translation, yet its comment is still considered, and refused because "a = b"
  // would be read as an entry. Open has no comment here, so "; old" stays.
  dir_.Write("de.po",
             "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
             "msgctxt \"M/Open\"\nmsgid \"&Open\"\nmsgstr \"&Öffnen\"\n\n"
             "# a = b\nmsgctxt \"M/Save\"\nmsgid \"&Save\"\nmsgstr \"\"\n");
  const ToolOutcome refused = Run({"import", "--from", "po", "de.po", "en.lng", "de.lng"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "de.po: [M] Save: comment not imported: a line with \"=\" would be an entry\n");
  EXPECT_EQ(dir_.Read("de.lng"), other);
}

TEST_F(ExchangeTest, ImportReportsWhatItLeavesOut) {
  dir_.Write("en.lng", "[M]\r\nOpen=&Open\r\nSave=&Save\r\nQuit=&Quit\r\nSize=Size\r\n");
  dir_.Write("ru.lng", "[M]\r\nOpen=&Open\r\n");
  // One more than the 254 characters that a read gives back, so the text would come back cut
  // short.
  const std::string long_text(255, 'x');
  // There is one message for each outcome: Open is taken, Gone is not in the template, Save was
  // translated from another source text, Quit is too long and Size does not fit the encoding.
  dir_.Write("ru.po",
             "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
             "msgctxt \"M/Open\"\nmsgid \"&Open\"\nmsgstr \"&Открыть\"\n\n"
             "msgctxt \"M/Gone\"\nmsgid \"Gone\"\nmsgstr \"Нет\"\n\n"
             "msgctxt \"M/Save\"\nmsgid \"&Save all\"\nmsgstr \"&Сохранить всё\"\n\n"
             "msgctxt \"M/Quit\"\nmsgid \"&Quit\"\nmsgstr \"" +
                 long_text +
                 "\"\n\n"
                 "msgctxt \"M/Size\"\nmsgid \"Size\"\nmsgstr \"Größe\"\n");
  const ToolOutcome outcome = Run({"import", "--from", "po", "ru.po", "en.lng", "ru.lng"});
  // Status 1 although Open was written: what is left out does not hold back the rest.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "ru.po: M/Gone: the template has no such entry; not imported\n"
            "ru.po: [M] Save: the template's text is now \"&Save\", not \"&Save all\"; not "
            "imported\n"
            "ru.po: [M] Quit: not imported: it is 255 characters long, and a read gives back "
            "only the first 254\n"
            "ru.po: [M] Size: not imported: the value holds \"ö\" (U+00F6), which the file's "
            "encoding cannot hold\n");
  EXPECT_EQ(outcome.out, "ru.lng: 1 written from ru.po\n");
  // A refused message adds no entry, not even an empty one, so Save, Quit and Size are still
  // missing from the file.
  EXPECT_EQ(dir_.Read("ru.lng"),
            text::EncodeWindows1251(text::FromUtf8("[M]\r\nOpen=&Открыть\r\n")));
}

TEST_F(ExchangeTest, UnreadableInputChangesNothing) {
  dir_.Write("en.lng", "[M]\r\nOpen=&Open\r\n");
  dir_.Write("ru.lng", "[M]\r\nOpen=&Open\r\n");
  dir_.Write("broken.po", "msgctxt \"M/Open\"\nmsgid \"&Open\nmsgstr \"x\"\n");
  dir_.Write("latin1.po",
             "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n");
  dir_.Write("broken.ts", "<TS><context><name>M</name>");
  dir_.Write("old.xliff", "<xliff version=\"1.2\"/>");
  const auto before = dir_.Snapshot();
  // `err` is matched only as a beginning, since what follows can be a parser's own wording. The
  // csv rows name a file x that does not exist, yet the complaint is about the format.
  const struct {
    std::vector<std::string> args;
    std::string err;  // how it begins
  } cases[] = {
      {{"import", "--from", "po", "missing.po", "en.lng", "ru.lng"}, "lngtool: cannot read "},
      {{"import", "--from", "po", "broken.po", "en.lng", "ru.lng"}, "lngtool: cannot read "},
      {{"import", "--from", "po", "latin1.po", "en.lng", "ru.lng"},
       "lngtool: cannot read latin1.po: its charset is not UTF-8"},
      {{"import", "--from", "ts", "broken.ts", "en.lng", "ru.lng"},
       "lngtool: cannot read broken.ts:1: "},
      {{"import", "--from", "xliff", "old.xliff", "en.lng", "ru.lng"},
       "lngtool: cannot read old.xliff: not an XLIFF 2.0 file"},
      {{"import", "--from", "ts", "broken.ts", "en.lng", "missing.lng"}, "lngtool: cannot read "},
      {{"import", "--from", "csv", "x", "en.lng", "ru.lng"}, "lngtool import: --from takes po, ts"},
      {{"export", "--to", "csv", "en.lng", "ru.lng", "x"}, "lngtool export: --to takes po, ts"},
      {{"export", "--to", "po", "en.lng", "missing.lng", "x.po"}, "lngtool: cannot read missing"},
      {{"export", "--to", "po", "--language", "a b", "en.lng", "ru.lng", "x.po"},
       "lngtool export: --language takes"},
  };
  for (const auto& c : cases) {
    const ToolOutcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, 2) << c.args[3];
    EXPECT_EQ(outcome.err.rfind(c.err, 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_EQ(dir_.Snapshot(), before);
  // An OUT that cannot be written is a failed write, as any other.
  const ToolOutcome unwritable = Run({"export", "--to", "po", "en.lng", "ru.lng", "no/ru.po"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "lngtool: cannot write no/ru.po: No such file or directory\n");
}

// Export writes as it goes: a text PO cannot hold, found after other messages were
// written, leaves OUT as it was and no temporary file beside it.
TEST_F(ExchangeTest, AnExportThatFailsHalfWayLeavesOutAsItWas) {
  const profile::ProfileCodec& utf16 = profile::Utf16Codec::LittleEndian();
  // Encode is called without Mark, so the text brings its own U+FEFF.
  dir_.Write("en.lng", utf16.Encode(u"\xFEFF[s]\r\nk1=One\r\nk2=Two\r\nk3=Three\r\n"));
  // U+D800 is followed by CR, so it has no second half. UTF-16 can store it as a unit of its own,
  // but UTF-8 has no form for it. k1 comes before it and k3 after, so the failure falls in the
  // middle.
  dir_.Write("de.lng", utf16.Encode(u"\xFEFF[s]\r\nk1=Eins\r\nk2=Zw\xD800\r\nk3=Drei\r\n"));
  dir_.Write("de.po", "an earlier export\n");
  const auto before = dir_.Snapshot();
  const ToolOutcome outcome = Run({"export", "--to", "po", "en.lng", "de.lng", "de.po"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "lngtool: [s] k2: an unpaired surrogate, which PO (UTF-8) cannot hold; de.po is not "
            "written\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(dir_.Snapshot(), before);
}

}  // namespace
}  // namespace runtimelang::lngtool::testing

// Language files as a hand editor, a broken tool or a prank can leave them: each one is
// loaded, listed, asked for single entries and saved over without a crash or a hang
// (CTest's timeout is the guard); where the reading rules say what it holds, the window
// shows that; and after the save the file reads back what the windows show.

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/tests/engine_fixture.h"
#include "profile/profile_file.h"

namespace runtimelang::engine::testing {
namespace {

using namespace std::string_literals;

std::string Junk(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string Repeat(const std::string& piece, int times) {
  std::string bytes;
  bytes.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) bytes += piece;
  return bytes;
}

std::string MillionSections() {
  std::string bytes;
  for (int i = 0; i < 1'000'000; ++i) bytes += "[" + std::to_string(i) + "]\n";
  return bytes + "[frmMain]\nCaption=found\n";
}

std::string Utf16LE(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// A surrogate pair is one character.
std::size_t Characters(const Text& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    i += pair ? 1 : 0;
    ++count;
  }
  return count;
}

struct HostileFile {
  const char* what;
  std::function<std::string()> bytes;
  std::optional<Text> caption;  // what the window's caption becomes; nullopt: anything
};

const Text kMaxX(profile::kMaxValueLength, u'x');

// Binary junk, NUL bytes and Ctrl-Z where none belongs.
const HostileFile kJunk[] = {
    {"binary junk", [] { return Junk(64 * 1024, 1); }, std::nullopt},
    {"junk after a header", [] { return "[frmMain]\r\n" + Junk(64 * 1024, 2); }, std::nullopt},
    {"NUL bytes", [] { return "[frmMain]\r\nCaption=Ti\0tle\r\n\0\0[\0]\r\n\0=\0\r\n"s; }, u"Ti"},
    {"only NUL bytes", [] { return std::string(100'000, '\0'); }, std::nullopt},
    {"Ctrl-Z everywhere", [] { return Repeat("\x1A[frmMain]\x1A\r\n", 1000); }, std::nullopt},
    {"an empty file", [] { return ""s; }, u"Start"},
};

// One line of 10 MB.
const HostileFile kHugeLines[] = {
    {"a 10 MB line", [] { return "[frmMain]\r\nCaption=" + std::string(10 << 20, 'x') + "\r\n"; },
     kMaxX},
    {"a 10 MB line of brackets", [] { return "[frmMain]\r\n" + std::string(10 << 20, '['); },
     std::nullopt},
    {"a 10 MB line of equals signs",
     [] { return "[frmMain]\r\nCaption=" + std::string(10 << 20, '='); },
     Text(profile::kMaxValueLength, u'=')},
    {"a 10 MB value in quotes",
     [] { return "[frmMain]\r\nCaption=\"" + std::string(10 << 20, 'x') + "\""; }, kMaxX},
};

// A million lines of next to nothing.
const HostileFile kMillions[] = {
    {"a million tiny sections", MillionSections, u"found"},
    {"a million empty lines",
     [] { return "[frmMain]\nCaption=found" + std::string(1 << 20, '\n'); }, u"found"},
    {"a million lone CRs", [] { return "[frmMain]\rCaption=found" + std::string(1 << 20, '\r'); },
     u"found"},
    {"a million keys", [] { return "[frmMain]\n" + Repeat("k=v\n", 1'000'000) + "Caption=last\n"; },
     u"last"},
};

// Line ends and structure a hand editor leaves.
const HostileFile kLayout[] = {
    {"no final line break", [] { return "[frmMain]\r\nCaption=last"s; }, u"last"},
    {"CR-only line ends", [] { return "[General]\rAuthor=a\r[frmMain]\rCaption=cr\r"s; }, u"cr"},
    {"LF-only line ends", [] { return "[General]\nAuthor=a\n[frmMain]\nCaption=lf\n"s; }, u"lf"},
    {"duplicate sections and keys",
     [] {
       return "[frmMain]\r\nCaption=first\r\nCAPTION=second\r\n[FRMMAIN]\r\nCaption=third\r\n"s;
     },
     u"first"},
    {"a header without its bracket", [] { return "[frmMain\r\nCaption=nameless\r\n"s; }, u"Start"},
    {"a header with text after it", [] { return " [ frmMain ] ; note\r\nCaption=ok\r\n"s; }, u"ok"},
    {"Ctrl-Z at the end", [] { return "[frmMain]\r\nCaption=z\x1A"s; }, u"z"},
};

// Byte-order marks over bytes that do not fit them.
const HostileFile kBrokenUnicode[] = {
    {"a UTF-8 mark alone", [] { return "\xEF\xBB\xBF"s; }, u"Start"},
    {"UTF-8 with broken sequences",
     [] { return "\xEF\xBB\xBF[frmMain]\r\nCaption=\xC3\x28\xE2\x82\xF0\x9F\x98\r\n"s; },
     std::nullopt},
    {"UTF-16 with an odd number of bytes",
     [] { return Utf16LE(u"[frmMain]\r\nCaption=odd\r\n") + "\x41"; }, u"odd"},
    {"UTF-16 with lone surrogates",
     [] { return Utf16LE(u"[frmMain]\r\nCaption=a\xD800\xDC00\xDC00z\xD800\r\n"); }, std::nullopt},
    {"UTF-16 read as bytes", [] { return Utf16LE(u"[frmMain]\r\nCaption=wide\r\n").substr(2); },
     u"Start"},
};

class HostileFilesTest : public EngineTest {
 protected:
  // A window as the demonstration program has one, and an engine that knows it.
  struct Program {
    explicit Program(const Text& app) : runtime(app), lang(runtime), form(u"frmMain", u"Start") {
      form.Add(u"cmdOK", ControlKind::CommandButton, u"OK").Let(u"ToolTipText", u"Close");
      form.Add(u"Text1", ControlKind::TextBox, u"text");
      lang.AddForm(form);
      lang.AddException(u"Text1", clsLang::exText);
      lang.AddException(u"cmdOK", clsLang::exToolTipText, 1);
    }
    forms::MemoryRuntime runtime;
    clsLang lang;
    forms::MemoryForm form;
  };
  Text App() { return text::FromUtf8(dir_.string()); }

  // Loaded, asked for single entries, listed and saved over; then it loads what was saved.
  void ExpectSurvives(const HostileFile& c) {
    std::ofstream(dir_ / "hostile.lng", std::ios::binary) << c.bytes();
    Program program(App());
    ASSERT_EQ(ErrorOf([&] { program.lang.LoadLang(u"hostile.lng"); }), 0) << c.what;
    if (c.caption) {
      EXPECT_EQ(program.form.Get(u"Caption"), *c.caption) << c.what;
    }
    EXPECT_LE(Characters(program.lang.GetLangAuthor(u"hostile.lng")), profile::kMaxValueLength)
        << c.what;
    EXPECT_LE(Characters(program.lang.LoadString(u"Author")), profile::kMaxValueLength) << c.what;

    forms::MemoryControl list(u"List1", ControlKind::ListBox);
    program.lang.FillLangList(list, u"", u"*.lng", false);
    EXPECT_EQ(list.items(), std::vector<Text>{u"hostile.lng"}) << c.what;

    // Saving over it writes what the window shows, and that is what loads again.
    program.form.Let(u"Caption", u"Saved caption");
    forms::MemoryControl& button = program.form.Control(u"cmdOK");
    const Text shown[] = {button.Get(u"ToolTipText"), program.form.Control(u"Text1").Get(u"Text")};
    program.lang.SaveLang(u"hostile.lng");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir_), {}),
              std::vector<fs::path>{dir_ / "hostile.lng"})
        << c.what << ": a temporary file was left";
    Program reader(App());
    reader.form.Let(u"Caption", u"-");
    reader.form.Control(u"cmdOK").Let(u"Caption", u"-");
    reader.lang.LoadLang(u"hostile.lng");
    EXPECT_EQ(reader.form.Get(u"Caption"), u"Saved caption") << c.what;
    EXPECT_EQ(reader.form.Control(u"cmdOK").Get(u"Caption"), u"OK") << c.what;
    EXPECT_EQ(reader.form.Control(u"cmdOK").Get(u"ToolTipText"), shown[0]) << c.what;
    EXPECT_EQ(reader.form.Control(u"Text1").Get(u"Text"), shown[1]) << c.what;
  }
};

TEST_F(HostileFilesTest, Junk) {
  for (const HostileFile& c : kJunk) ExpectSurvives(c);
}

TEST_F(HostileFilesTest, TenMegabyteLines) {
  for (const HostileFile& c : kHugeLines) ExpectSurvives(c);
}

TEST_F(HostileFilesTest, MillionsOfLines) {
  for (const HostileFile& c : kMillions) ExpectSurvives(c);
}

TEST_F(HostileFilesTest, LineEndsAndStructure) {
  for (const HostileFile& c : kLayout) ExpectSurvives(c);
}

TEST_F(HostileFilesTest, BrokenUnicode) {
  for (const HostileFile& c : kBrokenUnicode) ExpectSurvives(c);
}

// A new template whose texts Windows-1251 cannot hold is UTF-8 with a byte-order mark,
// and loads back unchanged; a lone surrogate, which is no character, is written as "?".
TEST_F(HostileFilesTest, ATemplateOfTextsWindows1251CannotHoldIsUtf8AndLoadsBack) {
  forms::MemoryForm form(u"frmΩ日本", u"Привет 日本 😀");
  form.Add(u"cmdΩ", ControlKind::CommandButton, u"€uro Ω");
  lang_.AddForm(form);
  runtime_.AnswerNextInputBox(u"язык ✓");
  runtime_.AnswerNextInputBox(u"\xD800 lone");
  lang_.SaveLang(u"en.lng");
  EXPECT_EQ(ReadBytes("en.lng"),
            "\xEF\xBB\xBF[General]\r\nLanguage=язык ✓\r\nAuthor=? lone\r\n"
            "[frmΩ日本]\r\nCaption=Привет 日本 😀\r\ncmdΩ=€uro Ω\r\n");

  form.Let(u"Caption", u"-");
  form.Control(u"cmdΩ").Let(u"Caption", u"-");
  lang_.LoadLang(u"en.lng");
  EXPECT_EQ(form.Get(u"Caption"), u"Привет 日本 😀");
  EXPECT_EQ(form.Control(u"cmdΩ").Get(u"Caption"), u"€uro Ω");
  EXPECT_EQ(lang_.GetLangAuthor(u"en.lng"), u"? lone");
  EXPECT_TRUE(runtime_.write_failures().empty());
}

// A Ctrl-Z that ends a file is no part of it: a caption ending in one, saved into the
// last line of a file without a final line break, gets a line break to stay whole.
TEST_F(HostileFilesTest, ACaptionEndingInCtrlZSavedIntoTheLastLineReadsBackWhole) {
  const std::string head = "[General]\r\nLanguage=en.lng\r\nAuthor=Unknown\r\n[frmMain]\r\n";
  WriteLanguageFile("en.lng", head + "Caption=old");
  forms::MemoryForm form(u"frmMain", u"new\x1A");
  lang_.AddForm(form);
  lang_.SaveLang(u"en.lng");
  EXPECT_EQ(ReadLanguageFile("en.lng"), head + "Caption=new\x1A\r\n");
  form.Let(u"Caption", u"-");
  lang_.LoadLang(u"en.lng");
  EXPECT_EQ(form.Get(u"Caption"), u"new\x1A");
}

}  // namespace
}  // namespace runtimelang::engine::testing

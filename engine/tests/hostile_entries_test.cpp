// What can stand in a language directory besides language files: a FIFO, a link to an
// endless device, a loop of links, a directory named like a language file, names that
// are not UTF-8 or hold a backslash. Loading, listing and saving neither hang nor
// crash nor change them.

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

// Every entry of `dir` with its type and, for a link, its target; no file is opened,
// since opening a FIFO would wait for a writer.
std::map<std::string, std::string> Entries(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const fs::file_type type = entry.symlink_status().type();
    std::string& described = entries[entry.path().filename().string()];
    described = std::to_string(static_cast<int>(type));
    if (type == fs::file_type::symlink) described += " -> " + fs::read_symlink(entry).string();
  }
  return entries;
}

class HostileEntriesTest : public EngineTest {
 protected:
  HostileEntriesTest() : form_(u"frmMain", u"Start") {
    form_.Add(u"cmdOK", ControlKind::CommandButton, u"OK");
    lang_.AddForm(form_);
  }
  forms::MemoryForm form_;
};

TEST_F(HostileEntriesTest, NoneIsReadWrittenOrListed) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char16_t* name;
  } cases[] = {
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
       u"fifo.lng"},
      {"a link to an endless device",
       [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, u"zero.lng"},
      {"a link to itself", [](const fs::path& path) { fs::create_symlink(path, path); },
       u"loop.lng"},
      {"a directory", [](const fs::path& path) { fs::create_directory(path); }, u"dir.lng"},
  };
  for (const auto& c : cases) {
    c.make(dir_ / text::ToUtf8(c.name));
    const auto before = Entries(dir_);
    EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(c.name); }), 0) << c.what;
    EXPECT_EQ(form_.Get(u"Caption"), u"Start") << c.what;
    EXPECT_EQ(lang_.GetLangAuthor(c.name), u"") << c.what;
    EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(c.name); }), 0) << c.what;
    EXPECT_EQ(Entries(dir_), before) << c.what;
    forms::MemoryControl list(u"List1", ControlKind::ListBox);
    lang_.FillLangList(list, u"", u"*.lng", false);
    EXPECT_EQ(list.items(), std::vector<Text>{}) << c.what;
    fs::remove_all(dir_ / text::ToUtf8(c.name));
  }
}

// A name that is not UTF-8 is listed with each stray byte as U+DC00 plus the byte, and
// that text names the same file again: it loads, and a save writes into it, byte for
// byte, with no second file beside it. A backslash in a name is a separator to the
// engine, so such a file is listed but is not the one the listed name opens.
TEST_F(HostileEntriesTest, NamesThatAreNoUtf8RoundTripAndABackslashIsASeparator) {
  const struct {
    std::string bytes;
    Text listed;
    bool loaded;
  } cases[] = {
      {"\xFF\xFE.lng", u"\xDCFF\xDCFE.lng", true},
      {"\xC3.lng", u"\xDCC3.lng", true},
      {"D\xE4nisch.lng", u"D\xDCE4nisch.lng", true},          // Latin-1
      {"\xED\xB2\x80.lng", u"\xDCED\xDCB2\xDC80.lng", true},  // a surrogate's UTF-8
      {"\xC3\xA4.lng", u"\u00E4.lng", true},                  // UTF-8 stays what it reads as
      {"a\\b.lng", u"a\\b.lng", false},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / c.bytes) << "[frmMain]\nCaption=loaded\n";
    forms::MemoryControl list(u"List1", ControlKind::ListBox);
    lang_.FillLangList(list, u"", u"*.lng", false);
    EXPECT_EQ(list.items(), std::vector<Text>{c.listed}) << c.bytes;
    form_.Let(u"Caption", u"Start");
    EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(c.listed); }), 0);
    EXPECT_EQ(form_.Get(u"Caption"), c.loaded ? u"loaded" : u"Start") << c.bytes;
    if (c.loaded) {
      form_.Let(u"Caption", u"saved");
      EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(c.listed); }), 0);
      EXPECT_EQ(Entries(dir_).size(), 1u) << c.bytes << ": a second file was written";
      EXPECT_NE(ReadBytes(c.bytes).find("Caption=saved"), std::string::npos) << c.bytes;
    }
    fs::remove(dir_ / c.bytes);
  }
}

}  // namespace
}  // namespace runtimelang::engine::testing

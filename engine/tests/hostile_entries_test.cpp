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

// A name is listed as the runtime spells it; one it cannot spell back to the same bytes
// is then a file that is not there, which loads nothing.
TEST_F(HostileEntriesTest, NamesThatAreNoUtf8OrHoldABackslashAreListedAndLoadNothing) {
  const struct {
    std::string bytes;
    Text listed;
  } cases[] = {
      {"\xFF\xFE.lng", u"\uFFFD\uFFFD.lng"},
      {"\xC3.lng", u"\uFFFD.lng"},
      {"a\\b.lng", u"a\\b.lng"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / c.bytes) << "[frmMain]\nCaption=loaded\n";
    forms::MemoryControl list(u"List1", ControlKind::ListBox);
    lang_.FillLangList(list, u"", u"*.lng", false);
    EXPECT_EQ(list.items(), std::vector<Text>{c.listed});
    EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(c.listed); }), 0);
    EXPECT_EQ(form_.Get(u"Caption"), u"Start");
    fs::remove(dir_ / c.bytes);
  }
}

}  // namespace
}  // namespace runtimelang::engine::testing

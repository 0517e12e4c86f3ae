// SaveLang where the file cannot be written: whatever stands in the way, the old file
// stays byte for byte, no temporary file is left, nothing is reported, and the engine
// goes on working.

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <new>

#include "forms/testing/memory_form.h"
#include "forms/testing/memory_runtime.h"
#include "testing/address_sanitizer.h"
#include "testing/fault_child_process.h"
#include "testing/scratch_directory.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

using forms::ControlKind;
using forms::Text;

constexpr char kOldFile[] = "[General]\r\nLanguage=Old\r\n[frmMain]\r\nCaption=Old caption\r\n";

// A window whose template is some 40 KB: more than the file-size limit below allows.
class BigWindow {
 public:
  BigWindow() : form_(u"frmMain", u"New caption") {
    for (int i = 0; i < 500; ++i) {
      form_.Add(u"cmd" + text::FromUtf8(std::to_string(i)), ControlKind::CommandButton,
                Text(64, u'x'));
    }
  }
  forms::MemoryForm& form() { return form_; }

 private:
  forms::MemoryForm form_;
};

// An engine over the scratch directory as the program's directory.
struct Engine {
  explicit Engine(const ScratchDirectory& dir)
      : runtime(text::FromUtf8(dir.path().string())), lang(runtime) {
    lang.AddForm(window.form());
  }
  BigWindow window;
  forms::MemoryRuntime runtime;
  clsLang lang;
};

// After a failed save the same engine still saves and loads other files.
void ExpectTheEngineGoesOn(Engine& engine, const ScratchDirectory& dir) {
  engine.lang.SaveLang(u"other.lng");
  EXPECT_NE(dir.Read("other.lng").find("Caption=New caption"), std::string::npos);
  engine.window.form().Let(u"Caption", u"changed");
  engine.lang.LoadLang(u"other.lng");
  EXPECT_EQ(engine.window.form().Get(u"Caption"), u"New caption");
}

TEST(FaultWrite, SaveLangLeavesEverythingAsItWasWhereItCannotWrite) {
  const struct {
    const char* what;
    std::function<void(const ScratchDirectory&)> setup;
    const char16_t* file;
  } cases[] = {
      {"read-only file",
       [](const ScratchDirectory& dir) {
         dir.Write("en.lng", kOldFile);
         fs::permissions(dir / "en.lng", static_cast<fs::perms>(0444));
       },
       u"en.lng"},
      {"file without any permission bit",
       [](const ScratchDirectory& dir) {
         dir.Write("en.lng", kOldFile);
         fs::permissions(dir / "en.lng", fs::perms::none);
       },
       u"en.lng"},
      {"missing directory", [](const ScratchDirectory&) {}, u"missing\\en.lng"},
      {"a directory in the way",
       [](const ScratchDirectory& dir) {
         fs::create_directory(dir / "en.lng");
         dir.Write("en.lng/inside", kOldFile);
       },
       u"en.lng"},
      {"a file where the directory should be",
       [](const ScratchDirectory& dir) { dir.Write("sub", kOldFile); }, u"sub\\en.lng"},
      {"a link to a device that is always full",
       [](const ScratchDirectory& dir) { fs::create_symlink("/dev/full", dir / "en.lng"); },
       u"en.lng"},
      {"the program's directory itself", [](const ScratchDirectory&) {}, u""},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    c.setup(dir);
    const auto before = dir.Snapshot();
    Engine engine(dir);
    EXPECT_NO_THROW(engine.lang.SaveLang(c.file)) << c.what;
    EXPECT_EQ(dir.Snapshot(), before) << c.what;
    EXPECT_TRUE(engine.runtime.messages().empty()) << c.what;
    ExpectTheEngineGoesOn(engine, dir);
  }
}

// A full disk, as a file-size limit makes it for root too: in a child process, so that
// the limit binds nothing else.
TEST(FaultWrite, SaveLangOnAFullDiskKeepsTheOldFileOrMakesNone) {
  for (const bool exists : {true, false}) {
    ScratchDirectory dir;
    if (exists) dir.Write("en.lng", kOldFile);
    const auto before = dir.Snapshot();
    ChildProcess child([&] {
      Engine engine(dir);
      const rlimit limit{16 * 1024, 16 * 1024};
      std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
      engine.lang.SaveLang(u"en.lng");
      if (!engine.runtime.messages().empty()) return 1;
      engine.lang.LoadLang(u"en.lng");
      const Text expected = exists ? u"Old caption" : u"New caption";
      return engine.window.form().Get(u"Caption") == expected ? 0 : 2;
    });
    EXPECT_EQ(child.exit_code(), 0) << (exists ? "over an old file" : "a new file");
    EXPECT_EQ(dir.Snapshot(), before) << (exists ? "over an old file" : "a new file");
  }
}

// The bytes of address space the process has mapped now.
rlim_t AddressSpaceInUse() {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Memory running out part way, as an address-space limit makes it in a child process:
// the save ends with std::bad_alloc, the file is untouched, and once memory is there
// again the engine works as before.
TEST(FaultWrite, SaveLangOutOfMemoryKeepsTheOldFile) {
#ifdef LANG_TEST_ASAN
  GTEST_SKIP() << "AddressSanitizer maps more address space than a limit would leave";
#endif
  ScratchDirectory dir;
  std::string entries;  // five million lines that each hold an entry
  for (int i = 0; i < 5 << 20; ++i) entries += "k=1\n";
  dir.Write("en.lng", kOldFile + entries);
  const auto before = dir.Snapshot();
  ChildProcess child([&] {
    Engine engine(dir);
    rlimit old;
    if (::getrlimit(RLIMIT_AS, &old) != 0) return 3;
    rlimit limit = old;
    limit.rlim_cur = AddressSpaceInUse() + (64 << 20);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
    bool ran_out = false;
    try {
      engine.lang.SaveLang(u"en.lng");
    } catch (const std::bad_alloc&) {
      ran_out = true;
    }
    ::setrlimit(RLIMIT_AS, &old);
    if (!ran_out) return 4;
    ExpectTheEngineGoesOn(engine, dir);
    return ::testing::Test::HasFailure() ? 2 : 0;
  });
  EXPECT_EQ(child.exit_code(), 0) << "4: memory never ran out";
  fs::remove(dir / "other.lng");  // what the child saved afterwards
  EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace runtimelang::engine::testing

// A program that loads, saves and lists languages for as long as it runs does not grow:
// after the first rounds, the heap holds as much after a long loop as before it. (Under
// the sanitizers LeakSanitizer also reports at exit what nothing points to any more.)

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "forms/testing/memory_form.h"
#include "testing/address_sanitizer.h"
#include "testing/scratch_directory.h"
#include <runtimelang/clsLang.h>

#ifdef LANG_TEST_ASAN
// The sanitizer runtime's own count (gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace runtimelang::engine::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

using forms::ControlKind;
using forms::Text;

std::size_t HeapInUse() {
#ifdef LANG_TEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A runtime that answers every input box with its default and keeps no record of it,
// so that only the engine could grow.
class ForgetfulRuntime : public forms::Runtime {
 public:
  explicit ForgetfulRuntime(Text app) : app_(std::move(app)) {}
  forms::NullableText InputBox(const Text&, const forms::NullableText&,
                               const forms::NullableText& default_text) override {
    return default_text;
  }
  void MsgBox(const Text&) override {}
  Text AppPath() override { return app_; }

 private:
  Text app_;
};

TEST(FaultMemory, ALongLoopOfLoadSaveAndListDoesNotGrowTheHeap) {
  ScratchDirectory dir;
  dir.Write("ru.lng", "[General]\r\nAuthor=Иван\r\n[frmMain]\r\nCaption=Главное\r\ncmd0=Да\r\n");
  dir.Write("locked.lng", "[frmMain]\r\nCaption=old\r\n");
  fs::permissions(dir / "locked.lng", static_cast<fs::perms>(0444));
  ForgetfulRuntime runtime(text::FromUtf8(dir.path().string()));
  clsLang lang(runtime);
  forms::MemoryForm form(u"frmMain", u"Main");
  for (int i = 0; i < 50; ++i) {
    form.Add(u"cmd" + text::FromUtf8(std::to_string(i)), ControlKind::CommandButton, u"x");
  }
  form.Add(u"Text1", ControlKind::TextBox, u"text");
  lang.AddForm(form);
  lang.AddException(u"Text1", clsLang::exText);

  const auto round = [&](int i) {
    lang.LoadLang(u"ru.lng");
    lang.LoadString(u"Author");
    form.Let(u"Caption", i % 2 == 0 ? u"even" : u"odd");  // so that every save replaces
    lang.SaveLang(u"en.lng");
    lang.SaveLang(u"locked.lng");  // and one fails, every time
    lang.SaveLang(u"missing\\en.lng");
    forms::MemoryControl list(u"List1", ControlKind::ListBox);
    lang.FillLangList(list, u"", u"*.lng", false);
    lang.GetLangAuthor(u"en.lng");
  };
  for (int i = 0; i < 50; ++i) round(i);  // caches and buffers reach their size
  const std::size_t before = HeapInUse();
  for (int i = 0; i < 500; ++i) round(i);
  const std::size_t after = HeapInUse();
  EXPECT_LE(after, before + 4096) << "grew by " << after - before << " bytes in 500 rounds";
}

}  // namespace
}  // namespace runtimelang::engine::testing

// Engines on several threads at once, each with windows of its own, over the language
// files of one program directory: what one thread's engine remembers of the file it
// read last never serves another's.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "forms/testing/memory_form.h"
#include "forms/testing/memory_runtime.h"
#include "testing/scratch_directory.h"
#include "text/codepage.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine::testing {
namespace {

using forms::ControlKind;
using forms::Text;
using runtimelang::testing::ScratchDirectory;

constexpr int kControls = 50;
constexpr int kThreads = 6;

Text Number(int n) { return text::FromUtf8(std::to_string(n)); }
Text CaptionIn(const Text& language, int control) { return language + u" " + Number(control); }

std::string LanguageFile(const Text& language) {
  Text text =
      u"[General]\r\nAuthor=" + language + u"\r\n[frmMain]\r\nCaption=" + language + u"\r\n";
  for (int c = 0; c < kControls; ++c)
    text += u"cmd" + Number(c) + u"=" + CaptionIn(language, c) + u"\r\n";
  return text::EncodeWindows1251(text);
}

// Loads the two languages in turns and saves a template of its own now and then; returns
// how many captions or values read were not the file's.
int WrongAnswers(const ScratchDirectory& dir, int thread) {
  forms::MemoryRuntime runtime(text::FromUtf8(dir.path().string()));
  clsLang lang(runtime);
  forms::MemoryForm form(u"frmMain");
  for (int c = 0; c < kControls; ++c) form.Add(u"cmd" + Number(c), ControlKind::CommandButton);
  lang.AddForm(form);

  const Text languages[] = {u"English", u"Русский"};
  const Text own = u"thread" + Number(thread) + u".lng";
  int wrong = 0;
  for (int round = 0; round < 40; ++round) {
    const Text& language = languages[(round + thread) % 2];
    lang.LoadLang(language == u"English" ? u"en.lng" : u"ru.lng");
    if (form.Get(u"Caption") != language) ++wrong;
    for (int c = 0; c < kControls; ++c) {
      if (form.Controls().Item(static_cast<std::int16_t>(c)).Get(u"Caption") !=
          CaptionIn(language, c)) {
        ++wrong;
      }
    }
    if (round % 8 == 0) {
      runtime.AnswerNextInputBox(language);
      runtime.AnswerNextInputBox(u"translator " + Number(thread));
      lang.SaveLang(own);
      if (lang.GetLangAuthor(own) != u"translator " + Number(thread)) ++wrong;
    }
    if (lang.GetLangAuthor(u"ru.lng") != u"Русский") ++wrong;
  }
  return wrong;
}

TEST(ConcurrentEngines, EachThreadsEngineAppliesTheFileItNames) {
  ScratchDirectory dir;
  dir.Write("en.lng", LanguageFile(u"English"));
  dir.Write("ru.lng", LanguageFile(u"Русский"));
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back(
        [&dir, &wrong, t] { wrong[static_cast<std::size_t>(t)] = WrongAnswers(dir, t); });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

}  // namespace
}  // namespace runtimelang::engine::testing

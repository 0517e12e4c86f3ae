#pragma once
// An adopted sample window registered with an engine whose program directory is a
// scratch directory of the test's own.

#include <gtest/gtest.h>

#include <string>

#include "forms/testing/memory_runtime.h"
#include "sample_main_window.h"
#include "testing/scratch_directory.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {

class AdoptedTest : public ::testing::Test {
 protected:
  AdoptedTest()
      : runtime_(text::FromUtf8(scratch_.path().string())),
        lang_(runtime_),
        adopted_(sample_.window) {
    lang_.AddForm(adopted_);
  }

  /// Writes a language file of UTF-8 lines joined with CR LF, with the UTF-8 mark.
  void WriteLanguage(const std::string& name, const std::string& lines) const {
    scratch_.Write(name, "\xEF\xBB\xBF" + lines);
  }

  /// The template SaveLang writes of what the windows show, language "English" by "Tester".
  std::string Template() {
    runtime_.AnswerNextInputBox(u"English");
    runtime_.AnswerNextInputBox(u"Tester");
    lang_.SaveLang(u"template.lng");
    return scratch_.Read("template.lng");
  }

  runtimelang::testing::ScratchDirectory scratch_;
  MemoryRuntime runtime_;
  engine::clsLang lang_;
  SampleMainWindow sample_;
  AdoptedWindow adopted_;
};

}  // namespace runtimelang::forms::qt::testing

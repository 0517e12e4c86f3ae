#pragma once
// A program directory of its own for each test, an in-memory runtime whose program
// directory it is, and an engine over them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "forms/testing/error_of.h"
#include "forms/testing/memory_form.h"
#include "forms/testing/memory_runtime.h"
#include "text/codepage.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::engine::testing {

namespace fs = std::filesystem;
using forms::ControlKind;
using forms::Text;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest()
      : dir_(fs::temp_directory_path() /
             ("engine_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        runtime_(text::FromUtf8(dir_.string())),
        lang_(runtime_) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~EngineTest() override { fs::remove_all(dir_); }

  /// Writes `utf8` into `name` in the program's directory, in Windows-1251.
  void WriteLanguageFile(const std::string& name, const std::string& utf8) {
    std::ofstream(dir_ / name, std::ios::binary) << text::EncodeWindows1251(text::FromUtf8(utf8));
  }
  /// The file `name` of the program's directory, decoded from Windows-1251 to UTF-8.
  std::string ReadLanguageFile(const std::string& name) {
    return text::ToUtf8(text::DecodeWindows1251(ReadBytes(name)));
  }
  std::string ReadBytes(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool Exists(const std::string& name) { return fs::exists(dir_ / name); }

  fs::path dir_;
  forms::MemoryRuntime runtime_;
  clsLang lang_;
};

using forms::ErrorOf;

}  // namespace runtimelang::engine::testing

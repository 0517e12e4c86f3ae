#pragma once
// A directory of its own for each test, and a snapshot of everything in it, to show
// that a failed replacement left no byte and no temporary file behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace runtimelang::testing {

namespace fs = std::filesystem;

class ScratchDirectory {
 public:
  ScratchDirectory() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() / ("profile_" + std::to_string(::getpid()) + "_" +
                                         test->test_suite_name() + "_" + test->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code error;
    // Tests take write permission away from directories; give it back to clean up.
    for (auto it = fs::recursive_directory_iterator(path_, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->symlink_status(error).type() == fs::file_type::directory) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
      }
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
  }

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }

  void Write(const fs::path& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const fs::path& name) const { return ReadFile(path_ / name); }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  /// Every entry below the directory: a file's bytes, a link's target, "<dir>".
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> entries;
    AddEntries(path_, entries);
    return entries;
  }

 private:
  // Links are listed, never followed: they may point nowhere or at each other.
  void AddEntries(const fs::path& directory, std::map<std::string, std::string>& entries) const {
    for (const auto& entry : fs::directory_iterator(directory)) {
      const std::string name = entry.path().lexically_relative(path_).string();
      const fs::file_type type = entry.symlink_status().type();
      if (type == fs::file_type::symlink) {
        entries[name] = "-> " + fs::read_symlink(entry.path()).string();
      } else if (type == fs::file_type::directory) {
        entries[name] = "<dir>";
        AddEntries(entry.path(), entries);
      } else {
        entries[name] = Read(name);
      }
    }
  }

  fs::path path_;
};

inline bool RunningAsRoot() { return ::geteuid() == 0; }

}  // namespace runtimelang::testing

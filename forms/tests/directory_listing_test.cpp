/*
 * Checks the directory listing against real files in a temporary directory, and the wildcard
 * matcher on its own. Each fixture test gets a fresh directory, lists it through a MemoryRuntime
 * and compares the names found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "forms/testing/memory_runtime.h"
#include <runtimelang/directory_listing.h>

namespace runtimelang::forms {
namespace {

namespace fs = std::filesystem;

class DirectoryListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so the tests of this fixture do not share a directory;
    // remove_all clears what an earlier run may have left.
    dir_ = fs::temp_directory_path() /
           ("listing_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // A directory whose name matches *.lng: the listing is expected to pass it over.
    fs::create_directories(dir_ / "sub.lng");
    for (const char* name :
         {"Russian.lng", "English.LNG", "Українська.lng", ".hidden.lng", "notes.txt", "a.lngx"}) {
      std::ofstream(dir_ / fs::u8path(name)) << "x";
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<Text> ListAll(const Text& pattern) {
    MemoryRuntime runtime;
    std::vector<Text> names;
    // A call with a pattern starts the listing, calls without one continue it, and an empty text
    // ends it.
    for (Text name = runtime.Dir(pattern); !name.empty(); name = runtime.Dir()) {
      names.push_back(name);
    }
    // The file system promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  Text Dir() const { return text::FromUtf8(dir_.string()); }
  fs::path dir_;
};

TEST_F(DirectoryListingTest, ListsOrdinaryMatchingFilesIgnoringCase) {
  EXPECT_EQ(ListAll(Dir() + u"\\*.lng"),
            (std::vector<Text>{u"English.LNG", u"Russian.lng", u"Українська.lng"}));
  EXPECT_EQ(ListAll(Dir() + u"/r?SSIAN.*"), (std::vector<Text>{u"Russian.lng"}));
  // The capitals in the pattern must match a lower-case Cyrillic name, so ignoring ASCII case
  // alone would not pass.
  EXPECT_EQ(ListAll(Dir() + u"\\УКР*"), (std::vector<Text>{u"Українська.lng"}));
}

TEST_F(DirectoryListingTest, EmptyAnswerWhenNothingMatchesOrNoDirectory) {
  EXPECT_TRUE(ListAll(Dir() + u"\\*.ini").empty());
  EXPECT_TRUE(ListAll(Dir() + u"\\missing\\*.lng").empty());
  EXPECT_TRUE(ListAll(Dir() + u"\\").empty());
}

TEST_F(DirectoryListingTest, AFirstCallRestartsTheListing) {
  MemoryRuntime runtime;
  const Text first = runtime.Dir(Dir() + u"\\*.lng");
  // Moves the listing past its first name, so that the next call shows a restart rather than a
  // continuation.
  runtime.Dir();
  EXPECT_EQ(runtime.Dir(Dir() + u"\\*.lng"), first);
}

TEST(Wildcard, MatchesStarAndQuestionMark) {
  // A question mark takes exactly one unit, so "a?c" refuses "ac"; the whole name must be used up,
  // so "*a*b" refuses a name that ends in c.
  const struct {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
  } cases[] = {{u"*", u"a", true},
               {u"*.lng", u"a.lng", true},
               {u"*.lng", u"a.lngx", false},
               {u"a?c", u"abc", true},
               {u"a?c", u"ac", false},
               {u"*a*b*", u"xxaxxbxx", true},
               {u"*a*b", u"xxaxxbxxc", false},
               {u"", u"a", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches)
        << text::ToUtf8(c.pattern) << " " << text::ToUtf8(c.name);
  }
}

}  // namespace
}  // namespace runtimelang::forms

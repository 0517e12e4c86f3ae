// The index of declared exceptions by control name.

#include "engine/exception_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runtimelang::engine::testing {
namespace {

using forms::Text;

// Copies what Find yields into a vector, so that a lookup can be compared with a plain list of
// positions. The tests build an index from names and a predicate that chooses which positions to
// include, then look names up: exact matches and near misses, thousands of names whose source is
// overwritten, and indexes that hold nothing.
std::vector<std::size_t> Found(const ExceptionIndex& index, const Text& name) {
  const auto found = index.Find(name);
  return {found.begin(), found.end()};
}

TEST(ExceptionIndex, FindsEachIndexedDeclarationUnderItsExactNameInDeclarationOrder) {
  const std::vector<Text> names = {u"cmdApply", u"Text1",    u"cmdApply", u"",     u"text1",
                                   u"skipped",  u"cmdApply", u"Text1",    u"Text", u"Text11"};
  // The predicate gets a position, and positions left out are still counted: skipped stands at 5,
  // yet the next cmdApply is found as 6.
  const ExceptionIndex index(names, [&](std::size_t k) { return names[k] != u"skipped"; });
  const struct {
    const char16_t* name;
    std::vector<std::size_t> declarations;
  } cases[] = {
      {u"cmdApply", {0, 2, 6}}, {u"Text1", {1, 7}}, {u"text1", {4}},  {u"", {3}},
      {u"Text", {8}},           {u"Text11", {9}},   {u"skipped", {}}, {u"cmdapply", {}},
      {u"Text2", {}},           {u"cmdApply ", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Found(index, c.name), c.declarations) << text::ToUtf8(c.name);
}

TEST(ExceptionIndex, KeepsItsOwnNamesAndHoldsThousandsOfThem) {
  std::vector<Text> names;
  for (int i = 0; i < 5000; ++i) names.push_back(text::FromUtf8("cmd" + std::to_string(i)));
  const ExceptionIndex index(names, [](std::size_t) { return true; });
  names.assign(names.size(), u"overwritten");  // the index must not look at them again
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(Found(index, text::FromUtf8("cmd" + std::to_string(i))),
              std::vector<std::size_t>{static_cast<std::size_t>(i)});
    // The same digits under another prefix, so that misses are tried against a full index too.
    ASSERT_EQ(Found(index, text::FromUtf8("lbl" + std::to_string(i))), std::vector<std::size_t>{});
  }
  EXPECT_EQ(Found(index, u"overwritten"), std::vector<std::size_t>{});
}

TEST(ExceptionIndex, OfNothingFindsNothing) {
  const std::vector<Text> names = {u"Text1"};
  const ExceptionIndex none(names, [](std::size_t) { return false; });
  EXPECT_EQ(Found(none, u"Text1"), std::vector<std::size_t>{});
  EXPECT_EQ(Found(none, u""), std::vector<std::size_t>{});
  // Here there are no names at all, while above the predicate turned down the only one.
  const ExceptionIndex empty({}, [](std::size_t) { return true; });
  EXPECT_EQ(Found(empty, u"Text1"), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace runtimelang::engine::testing

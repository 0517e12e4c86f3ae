// The one-pass line parser of Windows-1251 and UTF-8 files against the plain steps it
// stands for: splitting into lines, ParseLineBytes of each, LineNames::HashOf of a key.

#include "profile/byte_line_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "profile/line_names.h"
#include "profile/unicode_codecs.h"

namespace runtimelang::profile {
namespace {

using namespace std::string_literals;

// Every line of `bytes` as the parser gives it and as the plain steps do.
void ExpectParsedAsThePlainSteps(const ProfileCodec& codec, const std::string& bytes) {
  const LineNames names(codec);
  ByteLineParser parser(bytes, names.ByteFolding());
  const SplitBytes split = SplitByteLines(bytes);
  ASSERT_TRUE(split.trailer.empty()) << "the model splits off a trailing Ctrl-Z itself";
  std::size_t i = 0;
  for (ParsedByteLine line; parser.Next(line); ++i) {
    ASSERT_LT(i, split.lines.size()) << testing::PrintToString(bytes);
    const RawLine& raw = split.lines[i];
    EXPECT_EQ(line.raw.bytes, raw.bytes) << testing::PrintToString(bytes) << ", line " << i;
    EXPECT_EQ(line.raw.content_size, raw.content_size) << testing::PrintToString(bytes);
    const LineBytes parts = ParseLineBytes(raw.bytes.substr(0, raw.content_size));
    EXPECT_EQ(line.kind, parts.kind) << testing::PrintToString(raw.bytes);
    EXPECT_EQ(line.name, parts.name) << testing::PrintToString(raw.bytes);
    if (line.hashed) {
      EXPECT_EQ(line.kind, LineKind::Entry);
      EXPECT_EQ(line.key_hash, names.HashOf(parts.name)) << testing::PrintToString(raw.bytes);
    }
  }
  EXPECT_EQ(i, split.lines.size()) << testing::PrintToString(bytes);
}

TEST(ByteLineParser, FindsWhatThePlainStepsFind) {
  const std::string cases[] = {
      "",
      "[s]\r\nk=v\r\n",
      "  Key  = value \r\nnext=1",
      "[s]x]\r\n[no bracket\r\n[a=1\r\n  [ b ] ; c\r\n",
      "k\0=v\r\nk=v\0w\r\n\0\r\n"s,
      "=\r\n = \r\n\t\v\f=x\n",
      "a\rb\r\r\nc\n\nd",
      "no equals sign\r\n; comment\r\n",
      "\r\n\n\r",
      "   ",
      "КЛЮЧ=значение\r\n[СЕКЦИЯ]\r\n",
      "k e y=1\r\n",
  };
  for (const std::string& bytes : cases) {
    ExpectParsedAsThePlainSteps(Windows1251Codec::Instance(), bytes);
    ExpectParsedAsThePlainSteps(Utf8Codec::Instance(), bytes);
  }
}

TEST(ByteLineParser, FindsWhatThePlainStepsFindInRandomLines) {
  // Mostly the bytes the syntax knows, with letters of either case beyond ASCII.
  const char alphabet[] = {'[', ']',    '=',    ' ',    '\t',   '\r',   '\n',   '\0',  'a',
                           'K', '\xC0', '\xE0', '\xD0', '\x9A', '\xE2', '\x84', '\xAA'};
  std::mt19937 random(1251);
  for (int run = 0; run < 3000; ++run) {
    std::string bytes(random() % 40, ' ');
    for (char& b : bytes) b = alphabet[random() % std::size(alphabet)];
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
    ExpectParsedAsThePlainSteps(Windows1251Codec::Instance(), bytes);
    ExpectParsedAsThePlainSteps(Utf8Codec::Instance(), bytes);
  }
}

}  // namespace
}  // namespace runtimelang::profile

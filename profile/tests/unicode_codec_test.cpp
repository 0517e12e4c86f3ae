// The codecs of files with a byte-order mark: which mark picks which codec, what
// their bytes decode to, and that every file's bytes survive decoding and encoding
// again, well-formed or not.

#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "profile/unicode_codecs.h"

namespace runtimelang::profile {
namespace {

using namespace std::string_view_literals;

// A mark counts only when it is complete and at the very start; anything else, the empty file
// included, falls back to Windows-1251.
TEST(ProfileCodecDetection, TheMarkPicksTheCodecAndNoMarkIsWindows1251) {
  const struct {
    std::string_view bytes;
    TextEncoding expected;
  } cases[] = {
      {"\xEF\xBB\xBF[a]", TextEncoding::Utf8},  {"\xEF\xBB\xBF", TextEncoding::Utf8},
      {"\xFF\xFE[\0"sv, TextEncoding::Utf16LE}, {"\xFE\xFF\0["sv, TextEncoding::Utf16BE},
      {"[a]\r\n", TextEncoding::Windows1251},   {"", TextEncoding::Windows1251},
      {"\xEF\xBB", TextEncoding::Windows1251},  // half a mark is text
      {"\xFF", TextEncoding::Windows1251},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectCodec(c.bytes).Encoding(), c.expected) << EncodingName(c.expected);
  }
  for (const TextEncoding encoding : {TextEncoding::Windows1251, TextEncoding::Utf8,
                                      TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
    EXPECT_EQ(CodecFor(encoding).Encoding(), encoding);
    // Ties the two lookups together: the mark a codec gives must lead detection back to that same
    // codec.
    EXPECT_EQ(DetectCodec(CodecFor(encoding).Mark()).Encoding(), encoding);
  }
}

// A byte that is not part of well-formed UTF-8 decodes to the unit 0xDC00 plus the byte, so 80
// becomes DC80. Well-formed text never yields a low surrogate without its high one, which lets
// Encode tell these units apart and restore the byte.
TEST(Utf8Codec, DecodesWellFormedTextAndKeepsEveryOtherByteAsAUnitOfItsOwn) {
  // Each row is checked in both directions. Overlong forms, encoded surrogates and values beyond
  // U+10FFFF are refused byte by byte: ED A0 80 gives three units, not one.
  const struct {
    const char* what;
    std::string_view bytes;
    std::u16string_view text;
  } cases[] = {
      {"German",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       u"Größe"},
      {"Greek and Chinese", "\xCE\xA9 \xE4\xB8\xAD", u"Ω 中"},
      {"outside the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a lone continuation byte", "a\x80z", u"a\xDC80z"},
      {"an overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
      {"a sequence cut short", "x\xE2\x82", u"x\xDCE2\xDC82"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
      {"a Windows-1251 word", "\xCF\xF0\xE8", u"\xDCCF\xDCF0\xDCE8"},
  };
  const Utf8Codec& codec = Utf8Codec::Instance();
  for (const auto& c : cases) {
    EXPECT_EQ(codec.Decode(c.bytes), c.text) << c.what;
    EXPECT_EQ(codec.Encode(c.text), c.bytes) << c.what;
  }
}

TEST(Utf8Codec, WritesWhatIsNoCharacterAsAQuestionMark) {
  const Utf8Codec& codec = Utf8Codec::Instance();
  EXPECT_EQ(codec.Encode(u"a\xD800z"), "a?z");  // an unpaired high surrogate
  // DC41 would stand for the byte 41, but that is the letter A, which decodes as itself, so this
  // unit cannot have come from a file.
  EXPECT_EQ(codec.Encode(u"a\xDC41z"), "a?z");  // no byte a decode leaves alone
  EXPECT_TRUE(codec.Holds(U'ü'));
  EXPECT_TRUE(codec.Holds(U'\U0001F600'));
  // Encode turns units of this kind back into bytes, yet they are no characters, and Holds answers
  // for characters only.
  EXPECT_FALSE(codec.Holds(0xDCFC));
}

TEST(Utf16Codec, EncodesUnitsInTheirByteOrder) {
  const std::u16string_view text = u"Aü\U0001F600";
  // U+1F600 is the surrogate pair D83D DE00, so little-endian bytes are 3D D8 00 DE and each unit
  // is swapped on its own, not the pair as a whole.
  EXPECT_EQ(Utf16Codec::LittleEndian().Encode(text), "A\0\xFC\0\x3D\xD8\x00\xDE"sv);
  EXPECT_EQ(Utf16Codec::BigEndian().Encode(text), "\0A\0\xFC\xD8\x3D\xDE\x00"sv);
  EXPECT_EQ(Utf16Codec::LittleEndian().Decode("A\0\xFC\0\x3D\xD8\x00\xDE"sv), text);
  EXPECT_EQ(Utf16Codec::BigEndian().Decode("\0A\0\xFC\xD8\x3D\xDE\x00"sv), text);
  // The last byte is half a unit and becomes U+FFFD. Encoding that gives two bytes, so a text of
  // odd length does not come back as it was.
  EXPECT_EQ(Utf16Codec::LittleEndian().Decode("A\0B"sv), u"A\xFFFD");  // an odd byte
  EXPECT_EQ(Utf16Codec::LittleEndian().DefaultLineBreak(), "\r\0\n\0"sv);
  EXPECT_FALSE(Utf16Codec::BigEndian().Holds(0xD800));
}

// Lines of a UTF-16 file as their decoded contents and line ends.
struct DecodedLine {
  std::u16string content, end;
  // Lets the test compare whole vectors of lines at once.
  bool operator==(const DecodedLine&) const = default;
};

std::vector<DecodedLine> Lines(const ProfileCodec& codec, const SplitBytes& split) {
  std::vector<DecodedLine> lines;
  for (const RawLine& line : split.lines) {
    // A raw line's bytes include its line end, and content_size counts bytes rather than units, so
    // in UTF-16 the content "a" has size 2.
    lines.push_back({codec.Decode(line.bytes.substr(0, line.content_size)),
                     codec.Decode(line.bytes.substr(line.content_size))});
  }
  return lines;
}

// Splitting has to look at whole, aligned units. In little-endian order U+0A0D is stored as 0D 0A,
// which a search by bytes would take for CR LF.
TEST(Utf16Codec, SplitsAtTheUnitsCrAndLfOnly) {
  const struct {
    const char* what;
    std::u16string_view text;
    // A last line without a break has an empty end, and a break at the very end of the text starts
    // no further line.
    std::vector<DecodedLine> lines;
    std::u16string_view trailer;
  } cases[] = {
      {"all three line ends",
       u"a\r\nb\rc\nd",
       {{u"a", u"\r\n"}, {u"b", u"\r"}, {u"c", u"\n"}, {u"d", u""}},
       u""},
      // U+010A and U+0D0A hold the byte 0A (and 0D): no line break in either order.
      {"line-end bytes inside units", u"Ċ\x0D0A=\x0A0D\r\n", {{u"Ċ\x0D0A=\x0A0D", u"\r\n"}}, u""},
      {"CR CR LF", u"a\r\r\n", {{u"a", u"\r"}, {u"", u"\r\n"}}, u""},
      {"Ctrl-Z at the very end", u"a\r\n\x1A", {{u"a", u"\r\n"}}, u"\x1A"},
      {"Ctrl-Z inside is text",
       u"a\x1A"
       u"b",
       {{u"a\x1A"
         u"b",
         u""}},
       u""},
      {"empty", u"", {}, u""},
  };
  for (const Utf16Codec* codec : {&Utf16Codec::LittleEndian(), &Utf16Codec::BigEndian()}) {
    for (const auto& c : cases) {
      const std::string bytes = codec->Encode(c.text);
      const SplitBytes split = codec->Split(bytes);
      EXPECT_EQ(Lines(*codec, split), c.lines) << c.what << ", " << EncodingName(codec->Encoding());
      EXPECT_EQ(codec->Decode(split.trailer), c.trailer) << c.what;
    }
  }
  // A single byte after the closing Ctrl-Z is too short to be a unit; it stays in the trailer and
  // does not turn the Ctrl-Z into text.
  const std::string odd = Utf16Codec::LittleEndian().Encode(u"a\r\n\x1A") + "!";
  EXPECT_EQ(Utf16Codec::LittleEndian().Split(odd).trailer, "\x1A\0!"sv);
}

// Whatever bytes a file holds, decoding and encoding again gives them back: lines
// that a write does not concern must stay byte for byte, even in a damaged file.
TEST(UnicodeCodecs, EveryFileSurvivesDecodingAndEncodingAgain) {
  // The fixed seed, with plain remainders in place of a library distribution, gives the same files
  // on every run and platform.
  std::mt19937 random(1251);
  // Chosen to collide often: line ends, Ctrl-Z, UTF-8 lead and continuation bytes, and D8 and DC,
  // which make surrogates in UTF-16. The sv suffix keeps the NUL and what follows it.
  const std::string_view alphabet = "a=[]\r\n\x1A\x80\xBF\xC3\xE2\xED\xF0\xF4\xFF\x00\xD8\xDC"sv;
  for (int run = 0; run < 2000; ++run) {
    std::string bytes;
    // Even sizes from 0 to 22, because the UTF-16 codecs cannot give back an odd last byte.
    const std::size_t size = 2 * (random() % 12);
    for (std::size_t i = 0; i < size; ++i) bytes += alphabet[random() % alphabet.size()];
    // The casts give the list one element type, the common base.
    for (const ProfileCodec* codec : {static_cast<const ProfileCodec*>(&Utf8Codec::Instance()),
                                      static_cast<const ProfileCodec*>(&Utf16Codec::LittleEndian()),
                                      static_cast<const ProfileCodec*>(&Utf16Codec::BigEndian())}) {
      ASSERT_EQ(codec->Encode(codec->Decode(bytes)), bytes) << EncodingName(codec->Encoding());
      std::string joined;
      const SplitBytes split = codec->Split(bytes);
      for (const RawLine& line : split.lines) joined += line.bytes;
      // Lines and trailer together must cover the file in order, with no byte lost or counted
      // twice.
      ASSERT_EQ(joined + std::string(split.trailer), bytes);
    }
  }
}

}  // namespace
}  // namespace runtimelang::profile

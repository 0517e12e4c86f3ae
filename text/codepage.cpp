#include "text/codepage.h"

#include <algorithm>
#include <array>

namespace runtimelang::text {
namespace {

// 0x00-0x7F are ASCII and 0xC0-0xFF the contiguous Cyrillic block А..я; only this row
// of 64 needs a table. 0x98 is undefined in the code page and maps to itself.
constexpr std::array<char16_t, 64> kUpperRow = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};
constexpr unsigned char kFirstTableByte = 0x80;
constexpr unsigned char kFirstCyrillicByte = 0xC0;
constexpr char16_t kFirstCyrillicUnit = 0x0410;
constexpr char16_t kLastCyrillicUnit = 0x044F;
constexpr char kUnrepresentable = '?';

constexpr char16_t DecodeByte(unsigned char b) {
  if (b < kFirstTableByte) return b;
  if (b >= kFirstCyrillicByte)
    return static_cast<char16_t>(kFirstCyrillicUnit + (b - kFirstCyrillicByte));
  return kUpperRow[b - kFirstTableByte];
}

// Every byte's character, so that decoding takes one load a byte and no branch.
constexpr std::array<char16_t, 256> kDecoded = [] {
  std::array<char16_t, 256> decoded{};
  for (int b = 0; b < 256; ++b) decoded[b] = DecodeByte(static_cast<unsigned char>(b));
  return decoded;
}();

// The byte that stands for `c`, or -1 when the code page lacks it.
int EncodeUnit(char16_t c) {
  if (c < kFirstTableByte) return c;
  if (c >= kFirstCyrillicUnit && c <= kLastCyrillicUnit)
    return kFirstCyrillicByte + (c - kFirstCyrillicUnit);
  const auto* found = std::find(kUpperRow.begin(), kUpperRow.end(), c);
  if (found == kUpperRow.end()) return -1;
  return kFirstTableByte + static_cast<int>(found - kUpperRow.begin());
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

std::u16string DecodeWindows1251(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  // Texts are mostly ASCII, which only widens: a loop the compiler runs on vector
  // registers, where a table lookup is a byte at a time.
  unsigned char high = 0;
  for (const char b : bytes) high |= static_cast<unsigned char>(b);
  if (high < kFirstTableByte) {
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [](char b) { return static_cast<char16_t>(static_cast<unsigned char>(b)); });
  } else {
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [](char b) { return kDecoded[static_cast<unsigned char>(b)]; });
  }
  return text;
}

char16_t DecodeWindows1251Byte(unsigned char b) { return kDecoded[b]; }

std::string EncodeWindows1251(std::u16string_view text) {
  std::string bytes;
  AppendWindows1251(text, bytes);
  return bytes;
}

void AppendWindows1251(std::u16string_view text, std::string& bytes) {
  // Never longer than the text: filled in place, through a pointer of its own (a store
  // through bytes[] could change the string itself, as far as the compiler knows).
  const std::size_t start = bytes.size();
  bytes.resize(start + text.size());
  char* const begin = bytes.data() + start;
  // An ASCII text, as nearly every text is, becomes its bytes in loops that the
  // compiler makes work on many characters at once.
  char16_t any = 0;
  for (const char16_t c : text) any |= c;
  if (any < kFirstTableByte) {
    for (std::size_t i = 0; i < text.size(); ++i) begin[i] = static_cast<char>(text[i]);
    return;
  }
  char* out = begin;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < kFirstTableByte) {
      *out++ = static_cast<char>(text[i]);
      continue;
    }
    const int b = EncodeUnit(text[i]);
    if (b >= 0) {
      *out++ = static_cast<char>(b);
      continue;
    }
    // A character outside the basic plane is one character, so one "?".
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    *out++ = kUnrepresentable;
  }
  bytes.resize(start + static_cast<std::size_t>(out - begin));
}

bool Windows1251Holds(char16_t c) { return EncodeUnit(c) >= 0; }

}  // namespace runtimelang::text

/*
 * Compares and hashes section and key names straight from a line's bytes, choosing one of three
 * ways by the file's encoding: a folding table for Windows-1251, an ASCII shortcut for UTF-8
 * bytes, and the same shortcut on decoded units otherwise. A requested name first goes through
 * Wanted, and its result is what Hash and Is expect. ASCII text may stay unfolded there, so both
 * fold ASCII letters themselves. Names that fail the shortcut are decoded and folded whole.
 * Working buffers belong to the thread, so returned views are short-lived.
 */
#include "engine/line_names.h"

#include <algorithm>
#include <array>

#include "engine/codepage.h"
#include "engine/unicode_codecs.h"
#include "forms/text.h"

namespace engine {
namespace {

// Windows-1251 folds character by character, so that one table folds every byte.
const std::array<char16_t, 256>& Windows1251Folding() {
  // Built on first use and kept for the program's life, so the pointer each LineNames stores stays
  // valid.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> folded{};
    for (std::size_t b = 0; b < folded.size(); ++b) {
      folded[b] = forms::FoldCase(DecodeWindows1251Byte(static_cast<unsigned char>(b)));
    }
    return folded;
  }();
  return table;
}

// ASCII folds to ASCII under either folding, and only A to Z change; every other unit
// passes as it is.
char16_t FoldAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// UTF-8 folds ASCII bytes alone; the others are parts of characters.
const std::array<char16_t, 256>& AsciiFolding() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> folded{};
    // Entries from 0x80 up stay zero: such a byte has no folding of its own.
    for (char16_t b = 0; b < 0x80; ++b) folded[b] = FoldAscii(b);
    return folded;
  }();
  return table;
}

bool IsAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// Tests the high bit because char may be signed, and a comparison with 0x80 would then hold for
// every byte.
bool IsAsciiBytes(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
}

}  // namespace

// Keeps a pointer to the codec, which must therefore outlive this object.
LineNames::LineNames(const ProfileCodec& codec)
    : codec_(&codec),
      folding_(codec.Encoding() == TextEncoding::Windows1251 ? NameFolding::Windows1251
                                                             : NameFolding::Unicode),
      way_(codec.Encoding() == TextEncoding::Windows1251 ? Way::ByteTable
           : codec.Encoding() == TextEncoding::Utf8      ? Way::AsciiBytes
                                                         : Way::AsciiUnits),
      table_(Windows1251Folding().data()) {}

// Null tells the caller that names in this encoding can't be folded byte by byte.
const char16_t* LineNames::ByteFolding() const {
  if (way_ == Way::ByteTable) return table_;
  return way_ == Way::AsciiBytes ? AsciiFolding().data() : nullptr;
}

// The result views either the caller's own text or this thread's buffer, which the next non-ASCII
// call overwrites, whichever object makes it.
std::u16string_view LineNames::Wanted(std::u16string_view text) const {
  text = TrimBlanks(text);
  if (IsAscii(text)) return text;  // stored as it is
  thread_local std::u16string buffer;
  if (way_ == Way::ByteTable) {  // what the code page stores, folded through the table
    thread_local std::string bytes;
    bytes.clear();
    AppendWindows1251(text, bytes);
    buffer.resize(bytes.size());
    std::transform(bytes.begin(), bytes.end(), buffer.begin(),
                   [&](char b) { return table_[static_cast<unsigned char>(b)]; });
    return buffer;
  }
  // Encoding and decoding again yields the text as the file would hold it, so a character changed
  // by storing is compared in its changed form.
  buffer = FoldName(codec_->Decode(codec_->Encode(text)), folding_);
  return buffer;
}

// Copies the view, so the result survives later calls, and folds the ASCII letters that Wanted
// left alone.
std::u16string LineNames::Folded(std::u16string_view text) const {
  std::u16string folded(Wanted(text));
  for (char16_t& c : folded) c = FoldAscii(c);
  return folded;
}

// For a requested "Name", Wanted returns it unchanged and this hashes "name", which is also what
// HashOf hashes for the bytes "NAME".
std::uint64_t LineNames::Hash(std::u16string_view wanted) {
  NameHash hash;
  for (const char16_t c : wanted) hash.Add(FoldAscii(c));
  return hash.value();
}

std::uint64_t LineNames::HashOf(std::string_view name) const {
  NameHash hash;
  if (way_ == Way::ByteTable) {
    for (const char b : name) hash.Add(table_[static_cast<unsigned char>(b)]);
    return hash.value();
  }
  std::u16string_view ascii;
  if (AsAscii(name, ascii)) {
    for (const char16_t c : ascii) hash.Add(FoldAscii(c));
    return hash.value();
  }
  thread_local std::u16string buffer;
  return Hash(FoldDecoded(name, buffer));
}

// `wanted` must come from Wanted or be folded already; beyond ASCII it is compared as it stands.
bool LineNames::Is(std::string_view name, std::u16string_view wanted) const {
  if (way_ == Way::ByteTable) {
    // One byte gives one unit, so sizes must match; checking them first also keeps the
    // three-iterator std::equal within `wanted`.
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [&](char b, char16_t c) {
             return table_[static_cast<unsigned char>(b)] == FoldAscii(c);
           });
  }
  std::u16string_view ascii;
  if (AsAscii(name, ascii)) {
    return std::equal(ascii.begin(), ascii.end(), wanted.begin(), wanted.end(),
                      [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); });
  }
  // Some letters beyond ASCII fold into it (the Kelvin sign into "k"), so the folded
  // name still meets the wanted one's ASCII letters folded.
  thread_local std::u16string buffer;
  const std::u16string& folded = FoldDecoded(name, buffer);
  return std::equal(folded.begin(), folded.end(), wanted.begin(), wanted.end(),
                    [](char16_t a, char16_t b) { return a == FoldAscii(b); });
}

// On success `ascii` views a buffer of the thread's that the next call overwrites; on failure it
// is left untouched.
bool LineNames::AsAscii(std::string_view name, std::u16string_view& ascii) const {
  thread_local std::u16string units;
  if (way_ == Way::AsciiBytes) {
    if (!IsAsciiBytes(name)) return false;
    units.assign(name.begin(), name.end());
  } else {
    // The cast is unchecked and relies on the callers having handled ByteTable before, which
    // leaves AsciiUnits here.
    static_cast<const Utf16Codec*>(codec_)->DecodeUnits(name, units);
    if (!IsAscii(units)) return false;
  }
  ascii = units;
  return true;
}

bool LineNames::Same(std::string_view a, std::string_view b) const {
  if (way_ == Way::ByteTable) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
             return table_[static_cast<unsigned char>(x)] == table_[static_cast<unsigned char>(y)];
           });
  }
  // Separate from the buffer inside Is, which may decode `b` while still reading this one.
  thread_local std::u16string buffer;
  return Is(b, FoldDecoded(a, buffer));  // folded wholly: Is takes it as wanted
}

const std::u16string& LineNames::FoldDecoded(std::string_view name, std::u16string& buffer) const {
  buffer = FoldName(codec_->Decode(name), folding_);
  return buffer;
}

}  // namespace engine

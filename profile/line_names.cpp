/*
 * Compares and hashes names regardless of case, between the encoded bytes of a file and the UTF-16
 * text of a caller. A caller's text goes through Wanted first, and its result is what Hash and Is
 * take; HashOf gives the same hash for a stored name that Is finds equal. The constructor picks
 * one of three ways by encoding: a table for each Windows-1251 byte, or for UTF-8 and UTF-16 a
 * short path for ASCII names, with decoding and folding for the rest. Work buffers are kept per
 * thread, so their contents last only until the next use.
 */
#include "profile/line_names.h"

#include <algorithm>
#include <array>

#include "text/codepage.h"
#include "text/letter_case.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

// Windows-1251 folds character by character, so that one table folds every byte.
const std::array<char16_t, 256>& Windows1251Folding() {
  static const std::array<char16_t, 256> kTable = [] {
    std::array<char16_t, 256> folded{};
    for (std::size_t b = 0; b < folded.size(); ++b) {
      // The index is a byte value, so a stored name can be folded without decoding it first.
      folded[b] = text::FoldCase(text::DecodeWindows1251Byte(static_cast<unsigned char>(b)));
    }
    return folded;
  }();
  return kTable;
}

// ASCII folds to ASCII under either folding, and only A to Z change; every other unit
// passes as it is.
char16_t FoldAscii(char16_t c) {
  // "K" is 0x4B, less 0x41 plus 0x61 gives 0x6B, "k".
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// UTF-8 folds ASCII bytes alone; the others are parts of characters.
const std::array<char16_t, 256>& AsciiFolding() {
  static const std::array<char16_t, 256> kTable = [] {
    std::array<char16_t, 256> folded{};
    // Entries from 0x80 up stay 0, which is no folding of those bytes: whoever uses the table has
    // to treat them apart.
    for (char16_t b = 0; b < 0x80; ++b) folded[b] = FoldAscii(b);
    return folded;
  }();
  return kTable;
}

bool IsAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

bool IsAsciiBytes(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
}

}  // namespace

// Keeps a pointer to `codec`, which therefore has to outlive this object. An encoding that is
// neither Windows-1251 nor UTF-8 is taken as UTF-16, and the cast to Utf16Codec relies on that.
LineNames::LineNames(const ProfileCodec& codec)
    : codec_(&codec),
      folding_(codec.Encoding() == TextEncoding::Windows1251 ? NameFolding::Windows1251
                                                             : NameFolding::Unicode),
      way_(codec.Encoding() == TextEncoding::Windows1251 ? Way::ByteTable
           : codec.Encoding() == TextEncoding::Utf8      ? Way::AsciiBytes
                                                         : Way::AsciiUnits),
      table_(Windows1251Folding().data()),
      utf16_(way_ == Way::AsciiUnits ? static_cast<const Utf16Codec*>(&codec) : nullptr) {}

const char16_t* LineNames::ByteFolding() const {
  if (way_ == Way::ByteTable) return table_;
  return way_ == Way::AsciiBytes ? AsciiFolding().data() : nullptr;
}

// The result is a view either of the caller's own text or of a buffer that all LineNames of the
// thread share. The next call with text beyond ASCII overwrites that buffer, so a name that has to
// last longer needs a copy, as Folded makes.
std::u16string_view LineNames::Wanted(std::u16string_view text) const {
  text = TrimBlanks(text);
  // Capitals stay in this view; Hash and Is fold them as they go, which spares a copy for plain
  // names.
  if (IsAscii(text)) return text;  // stored as it is
  thread_local std::u16string buffer;
  if (way_ == Way::ByteTable) {  // what the code page stores, folded through the table
    thread_local std::string bytes;
    bytes.clear();
    text::AppendWindows1251(text, bytes);
    // One unit for each byte, so that Is can compare the lengths directly.
    buffer.resize(bytes.size());
    std::transform(bytes.begin(), bytes.end(), buffer.begin(),
                   [&](char b) { return table_[static_cast<unsigned char>(b)]; });
    return buffer;
  }
  // Encoding and decoding again turns the text into what the file would give back for it, so a
  // character that the encoding changes is compared in its changed form.
  buffer = FoldName(codec_->Decode(codec_->Encode(text)), folding_);
  return buffer;
}

std::u16string LineNames::Folded(std::u16string_view text) const {
  std::u16string folded(Wanted(text));
  // Wanted leaves ASCII text unfolded, so its capitals are folded here; units folded already pass
  // unchanged.
  for (char16_t& c : folded) c = FoldAscii(c);
  return folded;
}

std::uint64_t LineNames::Hash(std::u16string_view wanted) {
  NameHash hash;
  for (const char16_t c : wanted) hash.Add(FoldAscii(c));
  return hash.value();
}

std::uint64_t LineNames::HashOf(std::string_view name) const {
  NameHash hash;
  if (way_ == Way::ByteTable) {
    // Without the cast, a byte from 0x80 up would be a negative index where char is signed.
    for (const char b : name) hash.Add(table_[static_cast<unsigned char>(b)]);
    return hash.value();
  }
  if (IsAsciiName(name)) {
    for (std::size_t i = 0; i < Units(name); ++i) hash.Add(FoldAscii(UnitOf(name, i)));
    return hash.value();
  }
  thread_local std::u16string buffer;
  // The hash has to be taken before LetGo, because FoldDecoded returns a reference to `buffer`
  // itself.
  const std::uint64_t folded_hash = Hash(FoldDecoded(name, buffer));
  LetGo(buffer);
  return folded_hash;
}

bool LineNames::Is(std::string_view name, std::u16string_view wanted) const {
  if (way_ == Way::ByteTable) {
    // The lengths are compared first because std::equal is given no end for `wanted` and would
    // read past it.
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [&](char b, char16_t c) {
             return table_[static_cast<unsigned char>(b)] == FoldAscii(c);
           });
  }
  if (IsAsciiName(name)) {
    if (Units(name) != wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      if (FoldAscii(UnitOf(name, i)) != FoldAscii(wanted[i])) return false;
    }
    return true;
  }
  // Some letters beyond ASCII fold into it (the Kelvin sign into "k"), so the folded
  // name still meets the wanted one's ASCII letters folded.
  thread_local std::u16string buffer;
  const std::u16string& folded = FoldDecoded(name, buffer);
  const bool is = std::equal(folded.begin(), folded.end(), wanted.begin(), wanted.end(),
                             [](char16_t a, char16_t b) { return a == FoldAscii(b); });
  LetGo(buffer);
  return is;
}

bool LineNames::Same(std::string_view a, std::string_view b) const {
  if (way_ == Way::ByteTable) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
             return table_[static_cast<unsigned char>(x)] == table_[static_cast<unsigned char>(y)];
           });
  }
  thread_local std::u16string buffer;
  // `buffer` is a different variable from the one in Is, so decoding `b` there does not overwrite
  // the folded `a`.
  const bool same = Is(b, FoldDecoded(a, buffer));  // folded wholly: Is takes it as wanted
  LetGo(buffer);
  return same;
}

std::size_t LineNames::Units(std::string_view name) const {
  // Two bytes make a UTF-16 unit: a name of 6 bytes has 3. Windows-1251 names do not come here,
  // since HashOf and Is deal with them before.
  return way_ == Way::AsciiBytes ? name.size() : name.size() / 2;
}

char16_t LineNames::UnitOf(std::string_view name, std::size_t i) const {
  return way_ == Way::AsciiBytes ? static_cast<unsigned char>(name[i])
                                 : utf16_->UnitAt(name, 2 * i);
}

bool LineNames::IsAsciiName(std::string_view name) const {
  if (way_ == Way::AsciiBytes) return IsAsciiBytes(name);
  for (std::size_t i = 0; i < Units(name); ++i) {
    if (UnitOf(name, i) >= 0x80) return false;
  }
  return true;
}

const std::u16string& LineNames::FoldDecoded(std::string_view name, std::u16string& buffer) const {
  buffer = FoldName(codec_->Decode(name), folding_);
  return buffer;
}

void LetGo(std::u16string& buffer) {
  constexpr std::size_t kKept = 4096;
  // Swapping with an empty string gives the memory back, which clear() need not do, so one very
  // long name does not hold its memory for the life of the thread. References to the contents are
  // invalid afterwards.
  if (buffer.capacity() > kKept) std::u16string().swap(buffer);
}

}  // namespace runtimelang::profile

#include "profile/byte_line_parser.h"

#include <array>
#include <cstring>

namespace runtimelang::profile {
namespace {

enum ByteClass : unsigned char { kOrdinary, kBlank, kEnd };

// What a key's bytes can be: blanks, and the bytes that end it ("=") or end what of the
// line is read (CR, LF, NUL).
constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (const char c : {' ', '\t', '\v', '\f'}) classes[static_cast<unsigned char>(c)] = kBlank;
  for (const char c : {'=', '\r', '\n', '\0'}) classes[static_cast<unsigned char>(c)] = kEnd;
  return classes;
}();

}  // namespace

ByteLineParser::ByteLineParser(std::string_view bytes, const char16_t* folding)
    : bytes_(bytes), folding_(folding) {
  FindLineFeed();
}

void ByteLineParser::FindLineFeed() { line_feed_ = FindByte(bytes_, start_, '\n'); }

void ByteLineParser::EndLine(std::size_t from, std::size_t& content_end, std::size_t& next) {
  // The next LF is kept from line to line: in a file of lone CRs, a search for it on
  // every line would pass the rest of the file every time.
  if (line_feed_ < from) FindLineFeed();
  content_end = line_feed_;
  if (const void* cr = std::memchr(bytes_.data() + from, '\r', line_feed_ - from)) {
    content_end = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes_.data());
  }
  next = content_end;
  if (next < bytes_.size()) {
    next += bytes_[next] == '\r' && next + 1 < bytes_.size() && bytes_[next + 1] == '\n' ? 2 : 1;
  }
}

bool ByteLineParser::Next(ParsedByteLine& line) {
  if (start_ >= bytes_.size()) return false;
  const char* const data = bytes_.data();
  std::size_t at = start_;
  while (at < bytes_.size() && IsBlank(data[at])) ++at;
  const std::size_t open = at;
  // A key runs up to the first "=", and is hashed on the way while its bytes fold
  // alone; the hash of its trimmed end is the one kept.
  NameHash hash, trimmed;
  bool hashed = true;
  std::size_t name_end = open;
  const bool bracket = at < bytes_.size() && data[at] == '[';
  if (!bracket) {
    for (; at < bytes_.size(); ++at) {
      const auto b = static_cast<unsigned char>(data[at]);
      const unsigned char kind = kClasses[b];
      if (kind == kEnd) break;
      const char16_t folded = folding_[b];
      hashed = hashed && folded != 0;
      hash.Add(folded);
      if (kind == kOrdinary) {
        trimmed = hash;
        name_end = at + 1;
      }
    }
  }
  const bool equals = at < bytes_.size() && data[at] == '=';
  std::size_t content_end = 0, next = 0;
  EndLine(equals ? at + 1 : open, content_end, next);
  line.raw = {bytes_.substr(start_, next - start_), content_end - start_};
  if (equals) {
    line.kind = LineKind::Entry;
    line.name = bytes_.substr(open, name_end - open);
    line.key_hash = trimmed.value();
    line.hashed = hashed;
  } else if (bracket) {  // a header, or what else ParseLineBytes makes of it
    const LineBytes parts = ParseLineBytes(bytes_.substr(start_, content_end - start_));
    line.kind = parts.kind;
    line.name = parts.name;
    line.hashed = false;
  } else {
    line.kind = LineKind::Other;  // no "=" before the line's end or a NUL
    line.name = {};
    line.hashed = false;
  }
  start_ = next;
  return true;
}

}  // namespace runtimelang::profile

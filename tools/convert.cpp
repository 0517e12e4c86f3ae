// lngtool convert: a language file re-encoded in place, atomically, or refused when
// the new encoding cannot hold its characters.

#include <cstdio>
#include <iostream>

#include "profile/profile_batch.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"
#include "profile/profile_line.h"
#include "text/utf8.h"
#include "tools/command.h"
#include "tools/locked_rewrite.h"
#include "tools/report.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

std::optional<profile::TextEncoding> EncodingNamed(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lower == "utf-8" || lower == "utf8") return profile::TextEncoding::Utf8;
  if (lower == "utf-16le" || lower == "utf-16") return profile::TextEncoding::Utf16LE;
  if (lower == "utf-16be") return profile::TextEncoding::Utf16BE;
  if (lower == "windows-1251" || lower == "cp1251") return profile::TextEncoding::Windows1251;
  return std::nullopt;
}

// The file's text, line by line as it splits; a finding for each line that holds
// characters `target` cannot hold.
struct DecodedFile {
  std::u16string text;
  std::vector<Finding> refusals;
};

DecodedFile Decode(std::string_view name, std::string_view bytes,
                   const profile::ProfileCodec& source, profile::TextEncoding target) {
  DecodedFile decoded;
  const profile::SplitBytes split = source.Split(bytes.substr(source.Mark().size()));
  std::u16string section;
  std::size_t number = 0;
  for (const profile::RawLine& line : split.lines) {
    ++number;
    const std::u16string text = source.Decode(line.bytes);
    decoded.text += text;
    const std::u16string_view content =
        std::u16string_view(text).substr(0, text.find_first_of(u"\r\n"));
    const profile::ParsedLine parsed = profile::ParseLine(content);
    if (parsed.kind == profile::LineKind::Header) section = parsed.name;
    std::vector<std::string> described;
    for (const char32_t c : CharactersNotHeld(content, target)) {
      described.push_back(DescribeCharacter(c, source.Encoding()));
    }
    if (described.empty()) continue;
    const bool entry = parsed.kind == profile::LineKind::Entry;
    decoded.refusals.push_back(
        {std::string(name), number, section, entry ? std::u16string(parsed.name) : u"",
         std::string(profile::EncodingName(target)) + " cannot hold " + ListOf(described), entry});
  }
  decoded.text += source.Decode(split.trailer);
  return decoded;
}

// An entry as SameEntries compares it; its section by the line of its header, whose
// name is compared once.
struct EntryShape {
  std::size_t line, header_line;
  std::u16string key, raw;
  bool read;
  bool operator==(const EntryShape&) const = default;
};

struct FileShape {
  std::vector<EntryShape> entries;
  std::vector<std::pair<std::size_t, std::u16string>> sections;  // header line: name
  bool operator==(const FileShape&) const = default;
};

FileShape ShapeOf(const profile::ProfileFile& file) {
  FileShape shape;
  file.ForEachEntry([&](const profile::ProfileEntryView& entry) {
    if (shape.sections.empty() || shape.sections.back().first != entry.header_line) {
      shape.sections.emplace_back(entry.header_line, entry.section);
    }
    shape.entries.push_back({entry.line, entry.header_line, std::u16string(entry.key),
                             std::u16string(entry.raw), entry.read});
  });
  return shape;
}

bool SameEntries(const profile::ProfileFile& a, const profile::ProfileFile& b) {
  return ShapeOf(a) == ShapeOf(b);
}

// Whether `bytes`, of a file without a byte-order mark, are UTF-8 that holds letters
// beyond ASCII: what an editor saved without the mark, which reads as Windows-1251.
bool LooksLikeUtf8(std::string_view bytes) {
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if ((bytes[i] & 0x80) == 0) {
      ++i;
      continue;
    }
    const text::Utf8Sequence sequence = text::Utf8SequenceAt(bytes, i);
    if (sequence.length == 0) return false;
    beyond_ascii = true;
    i += sequence.length;
  }
  return beyond_ascii;
}

// What converting a file's bytes came to: the new bytes, or why there are none.
struct Conversion {
  profile::TextEncoding from;
  std::vector<Finding> refusals;  // lines that hold characters the target cannot hold
  bool reads_the_same = true;
  bool unmarked_utf8 = false;             // UTF-8 without its mark, and no --from said what it is
  bool mark_disagrees = false;            // --from names another encoding than the file's mark
  std::optional<unsigned char> odd_byte;  // a UTF-16 file's last byte, which is no unit
  std::optional<std::string> bytes;       // nullopt: nothing to write
};

Conversion Converted(std::string_view name, const std::string& file_bytes,
                     std::optional<profile::TextEncoding> told, profile::TextEncoding target) {
  const profile::ProfileCodec& detected = profile::DetectCodec(file_bytes);
  const bool marked = !detected.Mark().empty();
  // A file without a mark is what --from says it is: read as if it had that mark.
  const profile::ProfileCodec& source = marked || !told ? detected : profile::CodecFor(*told);
  const std::string bytes = marked ? file_bytes : std::string(source.Mark()) + file_bytes;
  Conversion conversion{source.Encoding(), {}, true, false, false, std::nullopt, std::nullopt};
  if (marked && told && *told != detected.Encoding()) {
    conversion.mark_disagrees = true;
    return conversion;
  }
  if (!marked && !told && LooksLikeUtf8(file_bytes)) {
    conversion.unmarked_utf8 = true;
    return conversion;
  }
  const std::size_t units = bytes.size() - source.Mark().size();
  const bool utf16 = source.Encoding() == profile::TextEncoding::Utf16LE ||
                     source.Encoding() == profile::TextEncoding::Utf16BE;
  if (source.Encoding() == target) {
    if (bytes != file_bytes) conversion.bytes = bytes;  // the mark added, nothing else
    return conversion;
  }
  if (utf16 && units % 2 == 1) {
    conversion.odd_byte = static_cast<unsigned char>(bytes.back());
    return conversion;
  }
  DecodedFile decoded = Decode(name, bytes, source, target);
  conversion.refusals = std::move(decoded.refusals);
  if (!conversion.refusals.empty()) return conversion;
  const profile::ProfileCodec& codec = profile::CodecFor(target);
  std::string converted = std::string(codec.Mark()) + codec.Encode(decoded.text);
  // A Windows-1251 file that begins "яю" or "п»ї" would read as UTF-16 or UTF-8.
  const profile::ProfileFile result = profile::ProfileFile::Parse(converted);
  conversion.reads_the_same =
      result.Encoding() == target && SameEntries(result, profile::ProfileFile::Parse(bytes));
  if (conversion.reads_the_same) conversion.bytes = std::move(converted);
  return conversion;
}

std::optional<profile::TextEncoding> EncodingOption(const Invocation& invocation,
                                                    std::string_view option) {
  const std::optional<profile::TextEncoding> encoding = EncodingNamed(invocation.Value(option));
  if (!encoding) {
    std::cerr << "lngtool convert: " << option
              << " takes utf-8, utf-16le, utf-16be or windows-1251\n";
  }
  return encoding;
}

// Tells why the conversion wrote nothing; false when nothing stood in its way.
bool TellRefusal(const std::string& name, const Conversion& conversion, std::string_view to) {
  const std::string_view from = profile::EncodingName(conversion.from);
  const std::string stays = "; it stays " + std::string(from) + "\n";
  if (conversion.mark_disagrees) {
    std::cerr << "lngtool: " << name << " begins with the byte-order mark of " << from
              << ", which --from cannot overrule" << stays;
  } else if (conversion.unmarked_utf8) {
    std::cerr << "lngtool: " << name
              << " has no byte-order mark, so it reads as Windows-1251, but its bytes are "
                 "UTF-8: say which it is with --from utf-8 (keeps every letter and adds the "
                 "mark) or --from windows-1251; it is left as it is\n";
  } else if (conversion.odd_byte) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", *conversion.odd_byte);
    std::cerr << "lngtool: " << name << " ends in one odd byte (" << byte << "), which is no "
              << from << " character, so no encoding holds it" << stays;
  } else if (!conversion.refusals.empty()) {
    for (const Finding& refusal : conversion.refusals) Print(std::cerr, refusal);
    std::cerr << "lngtool: " << name << " stays " << from << "\n";
  } else if (!conversion.reads_the_same) {
    std::cerr << "lngtool: " << name << " would not read the same in " << to
              << " (its first characters would read as a byte-order mark)" << stays;
  } else {
    return false;
  }
  return true;
}

int RunConvert(const Invocation& invocation) {
  const std::string name(invocation.operands[0]);
  const std::optional<profile::TextEncoding> target = EncodingOption(invocation, "--to");
  if (!target) return kUsageError;
  std::optional<profile::TextEncoding> told;
  if (invocation.Has("--from")) {
    told = EncodingOption(invocation, "--from");
    if (!told) return kUsageError;
  }
  std::optional<Conversion> conversion;
  const LockedRewrite rewrite(name, [&](const std::optional<std::string>& bytes) {
    conversion = Converted(name, *bytes, told, *target);
    return std::move(conversion->bytes);
  });
  if (!rewrite.Ran()) return rewrite.Failure();
  const std::string_view to = profile::EncodingName(*target);
  if (TellRefusal(name, *conversion, to)) return kProblems;
  if (const int failure = rewrite.Failure(); failure != kOk) return failure;
  if (conversion->from == *target && rewrite.Written()) {
    std::cout << name << ": " << to << ", its byte-order mark added\n";
  } else if (conversion->from == *target) {
    std::cout << name << ": already " << to << "\n";
  } else {
    std::cout << name << ": " << profile::EncodingName(conversion->from) << " to " << to << "\n";
  }
  return kOk;
}

constexpr Option kConvertOptions[] = {
    {"--from", "ENCODING",
     "what a file without a byte-order mark is (by default Windows-1251, but for one that "
     "looks like UTF-8, which is refused unless told)"},
    {"--to", "ENCODING", "utf-8, utf-16le, utf-16be or windows-1251", true},
};

}  // namespace

const Command kConvertCommand = {
    "convert",
    "FILE",
    "re-encode a language file in place",
    "Writes FILE anew in ENCODING, atomically: UTF-8 and UTF-16 with their byte-order\n"
    "marks, Windows-1251 without one. Every line, comments too, stays as it is, and so\n"
    "do the line breaks. When ENCODING cannot hold some characters of FILE, nothing is\n"
    "written: each line that holds them is named on standard error\n"
    "(FILE:LINE: [SECTION] KEY: ...). A file without a byte-order mark is Windows-1251,\n"
    "as the program reads it; one whose bytes are UTF-8 with letters beyond ASCII is\n"
    "refused unless --from says which it is: --from utf-8 keeps every letter (to UTF-8\n"
    "it only adds the mark), --from windows-1251 converts it as the program reads it.\n"
    "A UTF-16 file that ends in one odd byte, which is no character, is refused.\n"
    "Exit status: 0 converted (or already in ENCODING), 1 refused or not written,\n"
    "2 a usage error or a file that cannot be read.\n",
    kConvertOptions,
    1,
    1,
    RunConvert,
};

}  // namespace runtimelang::lngtool

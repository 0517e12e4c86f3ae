// lngtool convert: a language file re-encoded in place, atomically, or refused when
// the new encoding cannot hold its characters.

#include <cstdio>
#include <iostream>

#include "profile/codecs.h"
#include "profile/profile_batch.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"
#include "profile/profile_line.h"
#include "text/utf8.h"
#include "tools/command.h"
#include "tools/language_file.h"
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

// A finding for each line of `bytes` that holds characters `target` cannot hold; the
// size of the bytes in `target` when there is none.
std::size_t CheckLines(std::string_view name, std::string_view bytes,
                       const profile::ProfileCodec& source, profile::TextEncoding target,
                       std::vector<Finding>& refusals) {
  const profile::ProfileCodec& codec = profile::CodecFor(target);
  std::u16string section;
  std::string encoded;  // each line's, to count them
  std::size_t size = codec.Mark().size();
  const std::string_view trailer = ForEachLine(
      bytes,
      [&](const FileLine& line) {
        const profile::ParsedLine parsed = profile::ParseLine(line.content);
        if (parsed.kind == profile::LineKind::Header) section = parsed.name;
        std::vector<std::string> described;
        for (const char32_t c : CharactersNotHeld(line.content, target)) {
          described.push_back(DescribeCharacter(c, source.Encoding()));
        }
        if (described.empty()) {
          encoded.clear();
          codec.EncodeInto(line.content, encoded);
          codec.EncodeInto(source.Decode(line.bytes.substr(line.content_bytes)), encoded);
          size += encoded.size();
          return;
        }
        const bool entry = parsed.kind == profile::LineKind::Entry;
        refusals.push_back(
            {std::string(name), line.number, section, entry ? std::u16string(parsed.name) : u"",
             std::string(profile::EncodingName(target)) + " cannot hold " + ListOf(described),
             entry});
      },
      &source);
  encoded.clear();
  codec.EncodeInto(source.Decode(trailer), encoded);
  return size + encoded.size();
}

// `bytes` in `target`, line by line, in a string of `size` bytes as CheckLines counted.
std::string Encoded(std::string_view bytes, const profile::ProfileCodec& source,
                    profile::TextEncoding target, std::size_t size) {
  const profile::ProfileCodec& codec = profile::CodecFor(target);
  std::string converted(codec.Mark());
  converted.reserve(size);
  const std::string_view trailer = ForEachLine(
      bytes,
      [&](const FileLine& line) {
        codec.EncodeInto(line.content, converted);
        codec.EncodeInto(source.Decode(line.bytes.substr(line.content_bytes)), converted);
      },
      &source);
  codec.EncodeInto(source.Decode(trailer), converted);
  return converted;
}

// Whether `converted` reads as `bytes`, in `source`, did: the same entries, each at its
// line, in its section, with its key and text, and found by reads alike. The two files'
// entries are not held at once: of the first only which entries reads find is kept,
// and its lines are read again beside the converted file's entries.
bool ReadsTheSame(const std::string& name, std::string_view bytes,
                  const profile::ProfileCodec& source, std::string_view converted,
                  profile::TextEncoding target) {
  std::vector<bool> read;
  {
    const LanguageFile before = LanguageFile::Over(name, bytes, &source);
    read.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) read.push_back(before.IsRead(i));
  }
  const LanguageFile after = LanguageFile::Over(name, converted);
  if (after.Encoding() != target || after.size() != read.size()) return false;
  std::size_t entry = 0, section = 0;
  std::u16string section_name;
  bool section_compared = false;  // a section's name is compared at its first entry only
  bool same = true;
  ForEachLine(
      bytes,
      [&](const FileLine& line) {
        const profile::ParsedLine parsed = profile::ParseLine(line.content);
        if (!same || parsed.kind == profile::LineKind::Other) return;
        if (parsed.kind == profile::LineKind::Header) {
          ++section;
          section_name = parsed.name;
          section_compared = false;
          return;
        }
        if (entry == after.size()) {
          same = false;
          return;
        }
        const FileEntry now = after.EntryWithoutValue(entry);
        const std::u16string_view cut = line.content.substr(0, line.content.find(u'\0'));
        same = now.line == line.number && now.section_index == section &&
               (section_compared || now.section == section_name) && now.key == parsed.name &&
               now.read == read[entry] && after.RawOf(now) == cut.substr(cut.find(u'=') + 1);
        section_compared = true;
        ++entry;
      },
      &source);
  return same && entry == after.size();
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
  Conversion conversion{source.Encoding(), {}, true, false, false, std::nullopt, std::nullopt};
  if (marked && told && *told != detected.Encoding()) {
    conversion.mark_disagrees = true;
    return conversion;
  }
  if (!marked && !told && LooksLikeUtf8(file_bytes)) {
    conversion.unmarked_utf8 = true;
    return conversion;
  }
  const std::size_t units = file_bytes.size() - detected.Mark().size();
  const bool utf16 = source.Encoding() == profile::TextEncoding::Utf16LE ||
                     source.Encoding() == profile::TextEncoding::Utf16BE;
  if (source.Encoding() == target) {
    // The mark added, nothing else.
    if (!marked && !source.Mark().empty())
      conversion.bytes = std::string(source.Mark()) + file_bytes;
    return conversion;
  }
  if (utf16 && units % 2 == 1) {
    conversion.odd_byte = static_cast<unsigned char>(file_bytes.back());
    return conversion;
  }
  const std::size_t size = CheckLines(name, file_bytes, source, target, conversion.refusals);
  if (!conversion.refusals.empty()) return conversion;
  std::string converted = Encoded(file_bytes, source, target, size);
  // A Windows-1251 file that begins "яю" or "п»ї" would read as UTF-16 or UTF-8.
  conversion.reads_the_same =
      ReadsTheSame(std::string(name), file_bytes, source, converted, target);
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

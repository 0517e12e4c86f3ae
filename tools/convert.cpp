// lngtool convert: a language file re-encoded in place, atomically, or refused when
// the new encoding cannot hold its characters.

#include <cerrno>
#include <iostream>

#include "profile/profile_batch.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"
#include "profile/profile_line.h"
#include "tools/command.h"
#include "tools/failure.h"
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

// What converting a file's bytes came to: the new bytes, or why there are none.
struct Conversion {
  profile::TextEncoding from;
  std::vector<Finding> refusals;  // lines that hold characters the target cannot hold
  bool reads_the_same = true;
  std::optional<std::string> bytes;
};

Conversion Converted(std::string_view name, const std::string& bytes,
                     profile::TextEncoding target) {
  const profile::ProfileCodec& source = profile::DetectCodec(bytes);
  Conversion conversion{source.Encoding(), {}, true, std::nullopt};
  if (source.Encoding() == target) return conversion;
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

int RunConvert(const Invocation& invocation) {
  const std::string name(invocation.operands[0]);
  const std::optional<profile::TextEncoding> target = EncodingNamed(invocation.Value("--to"));
  if (!target) {
    std::cerr << "lngtool convert: --to takes utf-8, utf-16le, utf-16be or windows-1251\n";
    return kUsageError;
  }
  if (const std::error_code unreadable = WhyUnreadable(name)) return CannotRead(name, unreadable);
  // Converted under the file's write lock: no other writer's change falls between the
  // read and the replacement.
  std::optional<Conversion> conversion;
  profile::WriteError error;
  const profile::WriteStatus status = profile::UpdateFile(
      name,
      [&](const std::optional<std::string>& bytes) -> std::optional<std::string> {
        conversion.reset();
        if (!bytes) return std::nullopt;
        conversion = Converted(name, *bytes, *target);
        return std::move(conversion->bytes);
      },
      error);
  if (!conversion && status == profile::WriteStatus::Failed) return CannotWrite(name, error);
  if (!conversion)
    return CannotRead(name,
                      std::make_error_code(
                          std::errc::no_such_file_or_directory));  // removed since it was looked at
  const std::string_view from = profile::EncodingName(conversion->from);
  const std::string_view to = profile::EncodingName(*target);
  if (conversion->from == *target) {
    std::cout << name << ": already " << to << "\n";
    return kOk;
  }
  for (const Finding& refusal : conversion->refusals) Print(std::cerr, refusal);
  if (!conversion->refusals.empty()) {
    std::cerr << "lngtool: " << name << " stays " << from << "\n";
    return kProblems;
  }
  if (!conversion->reads_the_same) {
    std::cerr << "lngtool: " << name << " would not read the same in " << to
              << " (its first characters would read as a byte-order mark); it stays " << from
              << "\n";
    return kProblems;
  }
  if (status == profile::WriteStatus::Failed) return CannotWrite(name, error);
  std::cout << name << ": " << from << " to " << to << "\n";
  return kOk;
}

constexpr Option kConvertOptions[] = {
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
    "(FILE:LINE: [SECTION] KEY: ...).\n"
    "Exit status: 0 converted (or already in ENCODING), 1 refused or not written,\n"
    "2 a usage error or a file that cannot be read.\n",
    kConvertOptions,
    1,
    1,
    RunConvert,
};

}  // namespace runtimelang::lngtool

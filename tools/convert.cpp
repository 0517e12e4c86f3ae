// lngtool convert: a language file re-encoded in place, atomically, or refused when
// the new encoding cannot hold its characters.

#include <iostream>

#include "profile/atomic_file.h"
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

bool SameEntries(const profile::ProfileFile& a, const profile::ProfileFile& b) {
  const std::vector<profile::ProfileEntry> x = a.Entries(), y = b.Entries();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].line != y[i].line || x[i].section != y[i].section || x[i].key != y[i].key ||
        x[i].raw != y[i].raw || x[i].read != y[i].read) {
      return false;
    }
  }
  return true;
}

int RunConvert(const Invocation& invocation) {
  const std::string name(invocation.operands[0]);
  const std::optional<profile::TextEncoding> target = EncodingNamed(invocation.Value("--to"));
  if (!target) {
    std::cerr << "lngtool convert: --to takes utf-8, utf-16le, utf-16be or windows-1251\n";
    return kUsageError;
  }
  const std::optional<std::string> bytes = profile::ReadWholeFile(name);
  if (!bytes) return CannotRead(name);
  const profile::ProfileCodec& source = profile::DetectCodec(*bytes);
  const std::string_view from = profile::EncodingName(source.Encoding());
  const std::string_view to = profile::EncodingName(*target);
  if (source.Encoding() == *target) {
    std::cout << name << ": already " << to << "\n";
    return kOk;
  }
  const DecodedFile decoded = Decode(name, *bytes, source, *target);
  for (const Finding& refusal : decoded.refusals) Print(std::cerr, refusal);
  if (!decoded.refusals.empty()) {
    std::cerr << "lngtool: " << name << " stays " << from << "\n";
    return kProblems;
  }
  const profile::ProfileCodec& codec = profile::CodecFor(*target);
  const std::string converted = std::string(codec.Mark()) + codec.Encode(decoded.text);
  // A Windows-1251 file that begins "яю" or "п»ї" would read as UTF-16 or UTF-8.
  const profile::ProfileFile result = profile::ProfileFile::Parse(converted);
  if (result.Encoding() != *target || !SameEntries(result, profile::ProfileFile::Parse(*bytes))) {
    std::cerr << "lngtool: " << name << " would not read the same in " << to
              << " (its first characters would read as a byte-order mark); it stays " << from
              << "\n";
    return kProblems;
  }
  if (profile::ReplaceFile(name, converted) == profile::WriteStatus::Failed) {
    return CannotWrite(name);
  }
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

// Profile writes into arbitrary files with arbitrary arguments. After each write: the
// file still parses and the model answers as the file parsed afresh and as the reading
// rules say; a value the rules promise to keep reads back equal; every line the write
// did not concern is still there byte for byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "profile/profile_file.h"
#include "queries.h"
#include "reference_profile.h"
#include "text/code_points.h"
#include "text/codepage.h"
#include "write_input.h"

namespace {

using runtimelang::fuzz::ReferenceProfile;
using namespace std::string_view_literals;

bool OnOneLine(std::u16string_view text) {
  return text.find_first_of(u"\r\n\0"sv) == std::u16string_view::npos;
}

// A value under a section and key on one line, the key holding no "=" and reading as no
// header, whose characters the file's encoding holds: in Windows-1251 at most 254 of
// them. Blanks, quotes and line breaks are written so that they read back.
bool ReadsBackEqual(const runtimelang::fuzz::ProfileWrite& write,
                    runtimelang::profile::TextEncoding encoding) {
  using runtimelang::profile::TextEncoding;
  if (!write.value) return false;
  const std::u16string& value = *write.value;
  const std::u16string key = ReferenceProfile::Trim(write.key);
  if (!OnOneLine(write.section) || !OnOneLine(key)) return false;
  if (key.find(u'=') != std::u16string::npos || (!key.empty() && key.front() == u'[')) {
    return false;
  }
  if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) return true;
  if (encoding == TextEncoding::Utf8) {
    return std::none_of(value.begin(), value.end(), runtimelang::text::IsSurrogate);
  }
  return value.size() <= runtimelang::profile::kMaxValueLength &&
         std::all_of(value.begin(), value.end(), runtimelang::text::Windows1251Holds);
}

// `after` is `before` with at most one line changed: the entry the write concerns, or a
// last line that lacked a line end and now has one; new lines may stand in its place.
bool OnlyTheConcernedLineChanged(const ReferenceProfile& before,
                                 std::optional<std::size_t> concerned, std::string_view after) {
  const auto& lines = before.lines();
  const std::size_t n = lines.size();
  if (after.size() < before.trailer().size() ||
      after.substr(after.size() - before.trailer().size()) != before.trailer()) {
    return false;
  }
  after.remove_suffix(before.trailer().size());

  std::vector<std::size_t> prefix_bytes = {0};  // [p]: bytes of the first p lines, all in place
  while (prefix_bytes.size() <= n) {
    const std::size_t p = prefix_bytes.size() - 1;
    if (after.substr(prefix_bytes[p], lines[p].raw.size()) != lines[p].raw) break;
    prefix_bytes.push_back(prefix_bytes[p] + lines[p].raw.size());
  }
  std::vector<std::size_t> suffix_bytes = {0};  // [s]: bytes of the last s lines, all in place
  while (suffix_bytes.size() <= n) {
    const std::size_t s = suffix_bytes.size() - 1;
    const std::string_view line = lines[n - 1 - s].raw;
    const std::size_t end = suffix_bytes[s] + line.size();
    if (end > after.size() || after.substr(after.size() - end, line.size()) != line) break;
    suffix_bytes.push_back(end);
  }
  const std::size_t pmax = prefix_bytes.size() - 1, smax = suffix_bytes.size() - 1;
  for (std::size_t p = 0; p <= pmax; ++p) {
    for (std::size_t s : {n - p, n - p - 1}) {
      if (s > smax || s > n - p || prefix_bytes[p] + suffix_bytes[s] > after.size()) continue;
      if (p + s == n) return true;
      const std::string_view middle =
          after.substr(prefix_bytes[p], after.size() - prefix_bytes[p] - suffix_bytes[s]);
      if (p == concerned) return true;
      const bool has_line_end = lines[p].content_size < lines[p].raw.size();
      if (p == n - 1 && !has_line_end && middle.starts_with(lines[p].raw)) return true;
    }
  }
  return false;
}

void CheckAnswers(const runtimelang::profile::ProfileFile& live, const std::string& bytes,
                  const runtimelang::fuzz::ProfileWrite& write, bool refused) {
  const runtimelang::profile::ProfileFile reparsed =
      runtimelang::profile::ProfileFile::Parse(bytes);
  FUZZ_CHECK(reparsed.Bytes() == bytes);
  const ReferenceProfile reference(bytes);
  auto queries = runtimelang::fuzz::QueriesOf(reference, 16);
  queries.push_back({write.section, write.key});
  std::vector<std::u16string> reparsed_answers;
  for (const runtimelang::fuzz::Query& query : queries) {
    reparsed_answers.push_back(reparsed.Read(query.section, query.key));
  }
  // The live model is read last, with no other model's reads between its own, so that
  // what reads remember of the section and key they found last is in play, as in
  // LoadLang, and in the next write too.
  for (std::size_t i = 0; i < queries.size(); ++i) {
    const std::u16string value = live.Read(queries[i].section, queries[i].key);
    FUZZ_CHECK(value == reparsed_answers[i]);
    const auto expected = reference.Find(queries[i].section, queries[i].key);
    FUZZ_CHECK(value == (expected ? expected->value : u""));
  }
  // A write refused, so that the file keeps its encoding, leaves the file as it was.
  if (!refused && ReadsBackEqual(write, reference.encoding())) {
    FUZZ_CHECK(live.Read(write.section, write.key) == *write.value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const runtimelang::fuzz::WriteInput input = runtimelang::fuzz::WriteInputReader::Read(
      std::string_view(reinterpret_cast<const char*>(data), size));
  runtimelang::profile::ProfileFile live = runtimelang::profile::ProfileFile::Parse(input.file);
  for (const runtimelang::fuzz::ProfileWrite& write : input.writes) {
    const std::string before = live.Bytes();
    const ReferenceProfile reference(before);
    const auto concerned = reference.Find(write.section, write.key);

    const runtimelang::profile::Result<bool> written =
        live.Write(write.section, write.key, write.value);
    const std::optional<runtimelang::profile::WriteRefusal> refusal =
        written ? std::nullopt : written.error().refusal;
    FUZZ_CHECK(written || refusal.has_value());
    const bool changed = written && *written;
    const std::string after = live.Bytes();
    FUZZ_CHECK(changed == (after != before));
    if (refusal) FUZZ_CHECK(!changed);
    // A name on more than one line is always refused.
    if (!OnOneLine(write.section) || !OnOneLine(write.key)) FUZZ_CHECK(refusal.has_value());
    if (!write.value && !concerned) FUZZ_CHECK(!changed);
    FUZZ_CHECK(OnlyTheConcernedLineChanged(
        reference, concerned ? std::optional(concerned->line) : std::nullopt, after));

    // A write into the model in memory leaves what the same write into the file would.
    runtimelang::profile::ProfileFile fresh = runtimelang::profile::ProfileFile::Parse(before);
    (void)fresh.Write(write.section, write.key, write.value);
    FUZZ_CHECK(fresh.Bytes() == after);
    // No write changes the encoding a file is read in.
    FUZZ_CHECK(ReferenceProfile(after).encoding() == reference.encoding());
    CheckAnswers(live, after, write, refusal.has_value());
  }
  return 0;
}

/*
 * Folds letter case one character at a time: ASCII by arithmetic, everything else by a binary
 * search in a table of runs, with surrogate pairs joined before the lookup and split again after
 * it.
 */
#include "text/case_folding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/code_points.h"

namespace runtimelang::text {
namespace {

struct FoldingRun {
  char32_t first, last;
  std::int32_t delta;
  std::uint8_t stride;  // 2 where upper and lower case alternate
};

constexpr FoldingRun kRuns[] = {
#include "text/case_folding_table.inc"
};

char32_t FoldByTable(char32_t c) {
  // Needs the runs sorted by `first`: the one before the result is the last that starts at or
  // below `c`.
  const auto* run =
      std::upper_bound(std::begin(kRuns), std::end(kRuns), c,
                       [](char32_t value, const FoldingRun& r) { return value < r.first; });
  if (run == std::begin(kRuns)) return c;
  --run;
  // In a run of stride 2 starting at 0x100, 0x101 lies at distance 1 and stays, while 0x102 takes
  // the delta.
  if (c > run->last || (c - run->first) % run->stride != 0) return c;
  return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

}  // namespace

char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
  return FoldByTable(c);
}

std::u16string FoldUnicodeCase(std::u16string_view text) {
  std::u16string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Names are mostly ASCII: those units need no table and no pairing.
    if (text[i] < 0x80) {
      const char16_t c = text[i++];
      folded += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
      continue;
    }
    AppendCodePoint(folded, FoldByTable(NextCodePoint(text, i)));
  }
  return folded;
}

}  // namespace runtimelang::text

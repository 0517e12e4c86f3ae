/*
 * Makes language files in memory, one function to a shape, and gathers the functions in a table
 * from which a caller takes a shape and asks it for a size. The loops here add whole entries until
 * the size is reached, so a file may run over by part of an entry.
 */
#include "bench/lngtool_shapes.h"

#include "bench/store_shapes.h"

namespace runtimelang::bench {
namespace {

std::string OnlyLineBreaks(std::size_t bytes) { return std::string(bytes, '\n'); }

std::string OnlyCarriageReturns(std::size_t bytes) { return std::string(bytes, '\r'); }

// Short entries whose lines end in CR LF, LF and a lone CR in turn.
std::string MixedLineEnds(std::size_t bytes) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r"};
  std::string file = "[s]\r\n";
  for (unsigned i = 0; file.size() < bytes; ++i) {
    // The next entry starts with "k", so a lone CR never meets an LF and stays a line end of its
    // own.
    file += "k" + std::to_string(i) + "=v" + kEnds[i % 3];
  }
  return file;
}

std::string OneLongLine(std::size_t bytes) { return "[s]\r\nk=" + std::string(bytes, 'v'); }

// Five letters or digits, which no two values of `i` below 36^5 share in any case.
std::string ShortName(unsigned i) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name;
  // Lowest digit first, padded with "a": 37 gives "bbaaa".
  for (int place = 0; place < 5; ++place, i /= 36) name += kAlphabet[i % 36];
  return name;
}

std::string ManySections(std::size_t bytes) {
  std::string file;
  // Each section takes ten bytes, so 16 MB needs about 1.7 million names, far below the 36^5 that
  // ShortName keeps apart.
  for (unsigned i = 0; file.size() < bytes; ++i) file += "[" + ShortName(i) + "]\n=\n";
  return file;
}

std::string OneSectionRepeated(std::size_t bytes) {
  std::string file;
  while (file.size() < bytes) file += "[s]\nk=v\n";
  return file;
}

std::string DistinctShortKeys(std::size_t bytes) {
  std::string file = "[s]\n";
  for (unsigned i = 0; file.size() < bytes; ++i) file += ShortName(i) + "=\n";
  return file;
}

}  // namespace

const std::vector<LngtoolShape>& LngtoolShapes() {
  // clang-format off
  static const std::vector<LngtoolShape> kShapes = {
      {"ordinary language file", OrdinaryLanguageFile},
      {"only line breaks", OnlyLineBreaks},
      {"only CRs", OnlyCarriageReturns},
      {"mixed line ends", MixedLineEnds},
      {"one long line", OneLongLine},
      {"many sections of one entry", ManySections},
      {"one section repeated", OneSectionRepeated},
      {"distinct short keys", DistinctShortKeys},
  };
  // clang-format on
  return kShapes;
}

}  // namespace runtimelang::bench

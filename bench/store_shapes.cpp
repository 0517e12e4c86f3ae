#include "bench/store_shapes.h"

namespace runtimelang::bench {

std::string OrdinaryLanguageFile(std::size_t bytes) {
  std::string file = "[General]\r\nLanguage=English\r\nAuthor=Translator\r\n";
  for (int form = 0; file.size() < bytes; ++form) {
    file += "\r\n[frmWindow" + std::to_string(form) + "]\r\nCaption=Window " +
            std::to_string(form) + "\r\n";
    for (int control = 0; control < 40; ++control) {
      file += "cmdControl" + std::to_string(control) + "=&Caption of control " +
              std::to_string(control) + "\r\n";
    }
  }
  return file;
}

namespace {

const std::string kLast = "[Last]\r\nk=1\r\n";

std::string OnlyLineBreaks(std::size_t bytes) { return std::string(bytes, '\n') + kLast; }

std::string OrdinaryWithLast(std::size_t bytes) { return OrdinaryLanguageFile(bytes) + kLast; }

// Shapes as small as a line can hold an entry or a header: what a model of lines costs
// most for.
std::string OnlyEntries(std::size_t bytes) {
  std::string file = "[s]\n";
  while (file.size() < bytes) file += "=\n";
  return file + kLast;
}

// Four letters or digits, which no two values of `i` below 36^4 share in any case.
std::string ShortName(unsigned i) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name;
  for (int place = 0; place < 4; ++place, i /= 36) name += kAlphabet[i % 36];
  return name;
}

std::string DistinctKeys(std::size_t bytes) {
  std::string file = "[s]\n";
  for (unsigned i = 0; file.size() < bytes; ++i) file += ShortName(i) + "=\n";
  return file + kLast;
}

std::string DistinctSections(std::size_t bytes) {
  std::string file;
  for (unsigned i = 0; file.size() < bytes; ++i) file += "[x" + ShortName(i) + "]\n=\n";
  return file + kLast;
}

}  // namespace

const std::vector<StoreShape>& StoreShapes() {
  // clang-format off
  static const std::vector<StoreShape> kShapes = {
      {"only line breaks", OnlyLineBreaks, u""},
      {"ordinary language file", OrdinaryWithLast, u"frmWindow0"},
      {"only empty entries", OnlyEntries, u"s"},
      {"distinct short keys", DistinctKeys, u"s"},
      {"sections of one entry", DistinctSections, u"xaaaa"},
  };
  // clang-format on
  return kShapes;
}

}  // namespace runtimelang::bench

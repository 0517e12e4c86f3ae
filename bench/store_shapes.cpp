#include "bench/store_shapes.h"

namespace runtimelang::bench {
namespace {

const std::string kLast = "[Last]\r\nk=1\r\n";

std::string OnlyLineBreaks(std::size_t bytes) { return std::string(bytes, '\n') + kLast; }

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
  return file + kLast;
}

// Shapes as small as a line can hold an entry or a header: what a model of lines costs
// most for.
std::string OnlyEntries(std::size_t bytes) {
  std::string file = "[s]\n";
  while (file.size() < bytes) file += "=\n";
  return file + kLast;
}

std::string DistinctKeys(std::size_t bytes) {
  std::string file = "[s]\n";
  for (unsigned i = 0; file.size() < bytes; ++i) {
    file += static_cast<char>('!' + i % 90);
    file += static_cast<char>('!' + i / 90 % 90);
    file += static_cast<char>('!' + i / 8100 % 90);
    file += "=\n";
  }
  return file + kLast;
}

std::string DistinctSections(std::size_t bytes) {
  std::string file;
  for (unsigned i = 0; file.size() < bytes; ++i) {
    file += "[x";
    file += static_cast<char>('a' + i % 26);
    file += static_cast<char>('a' + i / 26 % 26);
    file += static_cast<char>('a' + i / 676 % 26);
    file += static_cast<char>('a' + i / 17576 % 26);
    file += "]\n=\n";
  }
  return file + kLast;
}

}  // namespace

const std::vector<StoreShape>& StoreShapes() {
  static const std::vector<StoreShape> shapes = {
      {"only line breaks", OnlyLineBreaks},        {"ordinary language file", OrdinaryLanguageFile},
      {"only empty entries", OnlyEntries},         {"distinct short keys", DistinctKeys},
      {"sections of one entry", DistinctSections},
  };
  return shapes;
}

}  // namespace runtimelang::bench

// The whole-file commands keep their memory in proportion to the files they read,
// whatever the files' shape: each runs on files of a few MB under an address-space
// limit that a tool holding tens of times its input runs out of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lngtool_runner.h"
#include "testing/address_sanitizer.h"

namespace runtimelang::lngtool::testing {
namespace {

constexpr std::size_t kBytes = 2 << 20;

// Five letters or digits: distinct for every `i` below 36^5.
std::string ShortName(unsigned i) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name;
  for (int place = 0; place < 5; ++place, i /= 36) name += kAlphabet[i % 36];
  return name;
}

// `line(i)` again and again, after `start`, until the file holds kBytes.
template <class Line>
std::string Repeated(std::string start, Line line) {
  for (unsigned i = 0; start.size() < kBytes; ++i) start += line(i);
  return start;
}

TEST_F(LngtoolTest, WholeFileCommandsNeedAFewTimesTheirFiles) {
#ifdef LANG_TEST_ASAN
  GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
  const struct {
    const char* shape;
    std::string bytes;
  } files[] = {
      {"ordinary", Repeated("[General]\r\nLanguage=English\r\n",
                            [](unsigned i) {
                              return (i % 40 == 0 ? "\r\n[frmWindow" + std::to_string(i) + "]\r\n"
                                                  : std::string()) +
                                     "cmdControl" + std::to_string(i % 40) + "=&Caption " +
                                     std::to_string(i) + "\r\n";
                            })},
      {"line breaks", std::string(kBytes, '\n')},
      {"carriage returns", std::string(kBytes, '\r')},
      {"mixed line ends", Repeated("[s]\n",
                                   [](unsigned i) {
                                     return "k" + std::to_string(i) + "=v" +
                                            (i % 3 == 0   ? "\r\n"
                                             : i % 3 == 1 ? "\n"
                                                          : "\r");
                                   })},
      {"one long line", "[s]\r\nk=" + std::string(kBytes, 'v')},
      {"many sections", Repeated("", [](unsigned i) { return "[" + ShortName(i) + "]\n=\n"; })},
      {"one section repeated", Repeated("", [](unsigned) { return std::string("[s]\nk=v\n"); })},
      {"distinct keys", Repeated("[s]\n", [](unsigned i) { return ShortName(i) + "=\n"; })},
  };
  // The tool's code and libraries need some 60 MB of address space before it reads a
  // byte; above that, twelve times what a command reads.
  const auto limit = [](std::size_t read) {
    return "ulimit -v " + std::to_string((64 << 10) + 12 * read / 1024);
  };
  for (const auto& file : files) {
    dir_.Write("template.lng", file.bytes);
    const std::size_t both = 2 * file.bytes.size();
    // Import reads the PO file that export wrote, too.
    const struct {
      std::vector<std::string> args;
      std::size_t read;
      bool reads_po;
    } runs[] = {
        {{"check", "template.lng", "tr.lng"}, both, false},
        {{"stats", "template.lng", "tr.lng"}, both, false},
        {{"update", "template.lng", "tr.lng"}, both, false},
        {{"convert", "--to", "utf-8", "tr.lng"}, file.bytes.size(), false},
        {{"export", "--to", "po", "template.lng", "tr.lng", "tr.po"}, both, false},
        {{"import", "--from", "po", "tr.po", "template.lng", "tr.lng"}, both, true},
    };
    for (const auto& run : runs) {
      dir_.Write("tr.lng", file.bytes);
      const std::size_t read = run.read + (run.reads_po ? fs::file_size(dir_ / "tr.po") : 0);
      const ToolOutcome outcome = Run(run.args, {.before = limit(read)});
      EXPECT_LE(outcome.status, 1)
          << file.shape << ": " << run.args[0] << ": " << outcome.err.substr(0, 200);
      EXPECT_EQ(outcome.err.find("out of memory"), std::string::npos)
          << file.shape << ": " << run.args[0];
    }
  }
}

}  // namespace
}  // namespace runtimelang::lngtool::testing

// The whole-file commands keep their memory in proportion to the files they read,
// whatever the files' shape: each runs on files of a few MB under an address-space
// limit that a tool holding tens of times its input runs out of.

#include <gtest/gtest.h>

#include <ostream>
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

struct ShapedFile {
  const char* shape;
  std::string (*make)();
};

void PrintTo(const ShapedFile& file, std::ostream* out) { *out << file.shape; }

// One test for each shape, so that they run side by side.
class WholeFileMemoryTest : public LngtoolTest, public ::testing::WithParamInterface<ShapedFile> {};

TEST_P(WholeFileMemoryTest, EveryCommandNeedsAFewTimesItsFiles) {
#ifdef LANG_TEST_ASAN
  GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
  const std::string bytes = GetParam().make();
  // The tool's code and libraries need some 60 MB of address space before it reads a
  // byte; above that, twelve times what a command reads.
  const auto limit = [](std::size_t read) {
    return "ulimit -v " + std::to_string((64 << 10) + 12 * read / 1024);
  };
  dir_.Write("template.lng", bytes);
  const std::size_t both = 2 * bytes.size();
  // Import reads the PO file that export wrote, too.
  const struct {
    std::vector<std::string> args;
    std::size_t read;
    bool reads_po;
  } runs[] = {
      {{"check", "template.lng", "tr.lng"}, both, false},
      {{"stats", "template.lng", "tr.lng"}, both, false},
      {{"update", "template.lng", "tr.lng"}, both, false},
      {{"convert", "--to", "utf-8", "tr.lng"}, bytes.size(), false},
      {{"export", "--to", "po", "template.lng", "tr.lng", "tr.po"}, both, false},
      {{"import", "--from", "po", "tr.po", "template.lng", "tr.lng"}, both, true},
  };
  for (const auto& run : runs) {
    dir_.Write("tr.lng", bytes);
    const std::size_t read = run.read + (run.reads_po ? fs::file_size(dir_ / "tr.po") : 0);
    const ToolOutcome outcome = Run(run.args, {.before = limit(read)});
    EXPECT_LE(outcome.status, 1) << run.args[0] << ": " << outcome.err.substr(0, 200);
    EXPECT_EQ(outcome.err.find("out of memory"), std::string::npos) << run.args[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WholeFileMemoryTest,
    ::testing::Values(
        ShapedFile{"Ordinary",
                   [] {
                     return Repeated("[General]\r\nLanguage=English\r\n", [](unsigned i) {
                       return (i % 40 == 0 ? "\r\n[frmWindow" + std::to_string(i) + "]\r\n"
                                           : std::string()) +
                              "cmdControl" + std::to_string(i % 40) + "=&Caption " +
                              std::to_string(i) + "\r\n";
                     });
                   }},
        ShapedFile{"LineBreaks", [] { return std::string(kBytes, '\n'); }},
        ShapedFile{"CarriageReturns", [] { return std::string(kBytes, '\r'); }},
        ShapedFile{"MixedLineEnds",
                   [] {
                     return Repeated("[s]\n", [](unsigned i) {
                       return "k" + std::to_string(i) + "=v" +
                              (i % 3 == 0   ? "\r\n"
                               : i % 3 == 1 ? "\n"
                                            : "\r");
                     });
                   }},
        ShapedFile{"OneLongLine", [] { return "[s]\r\nk=" + std::string(kBytes, 'v'); }},
        ShapedFile{
            "ManySections",
            [] { return Repeated("", [](unsigned i) { return "[" + ShortName(i) + "]\n=\n"; }); }},
        ShapedFile{"OneSectionRepeated",
                   [] { return Repeated("", [](unsigned) { return std::string("[s]\nk=v\n"); }); }},
        ShapedFile{
            "DistinctKeys",
            [] { return Repeated("[s]\n", [](unsigned i) { return ShortName(i) + "=\n"; }); }}),
    [](const ::testing::TestParamInfo<ShapedFile>& shaped) {
      return std::string(shaped.param.shape);
    });

}  // namespace
}  // namespace runtimelang::lngtool::testing

// The whole-file commands keep their memory in proportion to the files they read,
// whatever the files' shape: each runs on files of a few MB under an address-space
// limit of twelve times the language file (for import, and the exchange file), and of three
// times it for an ordinary translation (import five: libgettextpo's model of a PO file
// alone is some four times the file).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lngtool_runner.h"
#include "testing/address_sanitizer.h"

namespace runtimelang::lngtool::testing {
namespace {

constexpr std::size_t kBytes = 2 << 20;
// An ordinary file is larger, so that three times it is more than the address space a
// run takes beyond the heap.
constexpr std::size_t kOrdinaryBytes = 8 << 20;

// Five letters or digits: distinct for every `i` below 36^5.
std::string ShortName(unsigned i) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name;
  for (int place = 0; place < 5; ++place, i /= 36) name += kAlphabet[i % 36];
  return name;
}

// `line(i)` again and again, after `start`, until the file holds `bytes`.
template <class Line>
std::string Repeated(std::string start, Line line, std::size_t bytes = kBytes) {
  for (unsigned i = 0; start.size() < bytes; ++i) start += line(i);
  return start;
}

struct ShapedFile {
  const char* shape;
  std::string (*make)();
  double times = 12;         // the peak a command may hold, against what it is measured by
  double import_times = 12;  // the same for import
};

void PrintTo(const ShapedFile& file, std::ostream* out) { *out << file.shape; }

// One test for each shape, so that they run side by side.
class WholeFileMemoryTest : public LngtoolTest, public ::testing::WithParamInterface<ShapedFile> {
 protected:
  // The least address space, in KB, in which an export of a file of one entry runs (to
  // 256 KB): what the program takes before its files count.
  std::size_t StartKb() {
    dir_.Write("one.lng", "[S]\nk=v\n");
    std::size_t fails = 16 << 10, runs = 256 << 10;  // an export fails in `fails` KB
    while (runs - fails > 256) {
      const std::size_t tried = (runs + fails) / 2;
      const ToolOutcome outcome = Run({"export", "--to", "po", "one.lng", "one.lng", "one.po"},
                                      {.before = "ulimit -v " + std::to_string(tried)});
      (outcome.status == 0 ? runs : fails) = tried;
    }
    return runs;
  }
};

TEST_P(WholeFileMemoryTest, EveryCommandNeedsAFewTimesItsFiles) {
#ifdef LANG_TEST_ASAN
  GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
  const ShapedFile& shaped = GetParam();
  const std::string bytes = shaped.make();
  // Above the address space that the tool's code, libraries and own heap take on a file
  // of one entry (some 53 MB), the heap a command may hold. A template and its
  // translation are two versions of one text, so a command is measured by the language
  // file; import by the exchange file it reads as well.
  const std::size_t start_kb = StartKb();
  const auto limit = [&](double times, std::size_t measured) {
    return "ulimit -v " +
           std::to_string(start_kb + (1 << 10) + static_cast<std::size_t>(times * measured / 1024));
  };
  dir_.Write("template.lng", bytes);
  const struct {
    std::vector<std::string> args;
    const char* exchange_file;  // that import reads; null for the others
  } runs[] = {
      {{"check", "template.lng", "tr.lng"}, nullptr},
      {{"stats", "template.lng", "tr.lng"}, nullptr},
      {{"update", "template.lng", "tr.lng"}, nullptr},
      {{"convert", "--to", "utf-8", "tr.lng"}, nullptr},
      {{"export", "--to", "po", "template.lng", "tr.lng", "tr.po"}, nullptr},
      {{"import", "--from", "po", "tr.po", "template.lng", "tr.lng"}, "tr.po"},
      {{"export", "--to", "xliff", "template.lng", "tr.lng", "tr.xlf"}, nullptr},
      {{"import", "--from", "xliff", "tr.xlf", "template.lng", "tr.lng"}, "tr.xlf"},
  };
  for (const auto& run : runs) {
    dir_.Write("tr.lng", bytes);
    const bool imports = run.exchange_file != nullptr;
    const std::size_t measured =
        bytes.size() + (imports ? fs::file_size(dir_ / run.exchange_file) : 0);
    const ToolOutcome outcome =
        Run(run.args, {.before = limit(imports ? shaped.import_times : shaped.times, measured)});
    EXPECT_LE(outcome.status, 1) << run.args[0] << ": " << outcome.err.substr(0, 200);
    // libgettextpo says "memory exhausted" and exits with 1.
    for (const char* exhausted : {"out of memory", "memory exhausted"}) {
      EXPECT_EQ(outcome.err.find(exhausted), std::string::npos)
          << run.args[0] << " " << run.args[2];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WholeFileMemoryTest,
    ::testing::Values(
        ShapedFile{"Ordinary",
                   [] {
                     // As the benchmark's: windows of a caption and 40 controls.
                     return Repeated(
                         "[General]\r\nLanguage=English\r\nAuthor=Translator\r\n",
                         [](unsigned i) {
                           const std::string control = std::to_string(i % 40);
                           return (i % 40 == 0 ? "\r\n[frmWindow" + std::to_string(i / 40) +
                                                     "]\r\nCaption=Window " +
                                                     std::to_string(i / 40) + "\r\n"
                                               : std::string()) +
                                  "cmdControl" + control + "=&Caption of control " + control +
                                  "\r\n";
                         },
                         kOrdinaryBytes);
                   },
                   3, 5},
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

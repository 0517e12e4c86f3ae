#include "bench/lngtool_peak.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "bench/lngtool_shapes.h"
#include "bench/tool_run.h"
#include "bench/workspace.h"

namespace runtimelang::bench {
namespace {

namespace fs = std::filesystem;

struct Run {
  int status;
  std::size_t heap_peak;
  double seconds;  // of the processor, user and system
};

// Runs lngtool with `args` in `directory`, its output thrown away, counting its heap.
Run RunCounted(const fs::path& directory, std::vector<std::string> args) {
  const fs::path peak_file = directory / "heap-peak";
  fs::remove(peak_file);
  const ToolRun run = RunLngtool(directory, std::move(args),
                                 {std::string("LD_PRELOAD=") + LANG_HEAP_PEAK_PRELOAD,
                                  "RUNTIMELANG_HEAP_PEAK=" + peak_file.string()});
  std::size_t peak = 0;
  if (const std::string text = ReadFile(peak_file); !text.empty()) {
    peak = std::strtoull(text.c_str(), nullptr, 10);
  }
  return {run.status, peak, run.seconds};
}

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  bool reads_template;  // besides the file
};

}  // namespace

bool PrintLngtoolPeaks(std::ostream& out) {
  Workspace& workspace = Workspace::Instance();
  const fs::path directory = workspace.directory();
  // The template is the file itself, so that every entry is compared, and found; export
  // writes the PO file that import then reads.
  const std::vector<CommandCase> commands = {
      {"check", {"check", "template.lng", "file.lng"}, true},
      {"stats", {"stats", "template.lng", "file.lng"}, true},
      {"update", {"update", "template.lng", "file.lng"}, true},
      {"convert", {"convert", "--to", "utf-8", "file.lng"}, false},
      {"export", {"export", "--to", "po", "template.lng", "file.lng", "file.po"}, true},
      {"import", {"import", "--from", "po", "file.po", "template.lng", "file.lng"}, true},
  };
  // What each command costs on a file of one entry: the program's start, which the
  // growth rows take away, and the heap it holds for itself (Qt's, ICU's, the streams'),
  // which the heap rows take away.
  WriteFile(directory / "template.lng", "[S]\nk=v\n");
  for (const CommandCase& command : commands) {
    WriteFile(directory / "file.lng", "[S]\nk=v\n");
    double fastest = 0;
    std::size_t heap_peak = 0;
    for (int i = 0; i < 3; ++i) {
      const Run run = RunCounted(directory, command.args);
      if (i == 0 || run.seconds < fastest) fastest = run.seconds;
      heap_peak = std::max(heap_peak, run.heap_peak);
    }
    out << "{\"command\": \"" << command.name << "\", \"shape\": \"one entry\", \"mb\": 0"
        << ", \"seconds\": " << fastest << ", \"heap_peak_bytes\": " << heap_peak << "}\n";
  }
  constexpr std::size_t kMegabytes[] = {1, 4, 16};
  for (const LngtoolShape& shape : LngtoolShapes()) {
    for (const std::size_t megabytes : kMegabytes) {
      const std::string bytes = shape.make(megabytes << 20);
      WriteFile(directory / "template.lng", bytes);
      for (const CommandCase& command : commands) {
        WriteFile(directory / "file.lng", bytes);
        // What the heap is measured against: the language file (a template and its
        // translation are two versions of one text, and here of one size), and the
        // exchange file that import reads besides.
        std::size_t read_bytes = bytes.size() * (command.reads_template ? 2 : 1);
        std::size_t measured_bytes = bytes.size();
        if (command.name == std::string("import")) {
          std::error_code unsized;
          const std::uintmax_t po_bytes = fs::file_size(directory / "file.po", unsized);
          read_bytes += po_bytes;
          measured_bytes += po_bytes;
        }
        Run run = RunCounted(directory, command.args);
        if (megabytes < 16) {  // the small files' times matter most to the growth rows
          WriteFile(directory / "file.lng", bytes);
          const Run again = RunCounted(directory, command.args);
          run.seconds = std::min(run.seconds, again.seconds);
        }
        if (run.status != 0 && run.status != 1) {
          std::cerr << "lngtool " << command.name << " on " << shape.name << " exited with "
                    << run.status << "\n";
          return false;
        }
        out << "{\"command\": \"" << command.name << "\", \"shape\": \"" << shape.name
            << "\", \"mb\": " << megabytes << ", \"file_bytes\": " << bytes.size()
            << ", \"read_bytes\": " << read_bytes << ", \"measured_bytes\": " << measured_bytes
            << ", \"heap_peak_bytes\": " << run.heap_peak << ", \"seconds\": " << run.seconds
            << "}\n";
      }
    }
  }
  return true;
}

}  // namespace runtimelang::bench

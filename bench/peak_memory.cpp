// Peak memory of one LoadLang on the in-memory forms, above what the program held just
// before it, against the size of the language file, and the same for the floor's read
// and parse of that file; for every size, as JSON lines:
//   lang_peak_memory
// Then the peak heap of one profile read and one profile write of a single entry (the
// last) in files of n KB of each of the store's shapes, one JSON line each.
// Then, where lngtool is built, the peak heap and time of its whole-file commands on
// files of 1, 4 and 16 MB of each shape (bench/lngtool_peak.h).
// Heap bytes are counted through operator new; the resident set is the kernel's peak
// (reset through /proc/self/clear_refs) less the resident set before the call.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/floor.h"
#include "bench/heap_counter.h"
#include "bench/lngtool_peak.h"
#include "bench/memory_app.h"
#include "bench/store_shapes.h"
#include "bench/workspace.h"
#include "profile/profile_batch.h"

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
  }
  return -1;
}

bool ResetResidentPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

}  // namespace

int main() {
  runtimelang::bench::Workspace& workspace = runtimelang::bench::Workspace::Instance();
  for (const int n : runtimelang::bench::kSizes) {
    runtimelang::bench::MemoryApp app(runtimelang::bench::Shape{n});
    const runtimelang::forms::Text file =
        runtimelang::bench::Wide(workspace.LanguageFileName(n, runtimelang::bench::Language::B));
    const auto file_bytes =
        std::filesystem::file_size(workspace.LanguageFile(n, runtimelang::bench::Language::B));
    const bool resident = ResetResidentPeak();
    const long long rss_before = StatusBytes("VmRSS");
    const std::size_t heap_before = runtimelang::bench::HeapInUse();
    runtimelang::bench::ResetHeapPeak();
    app.lang().LoadLang(file);
    const std::size_t heap_peak = runtimelang::bench::HeapPeak() - heap_before;
    const long long rss_peak = resident ? StatusBytes("VmHWM") - rss_before : -1;

    const std::size_t floor_before = runtimelang::bench::HeapInUse();
    runtimelang::bench::ResetHeapPeak();
    {
      const std::string bytes = runtimelang::bench::Slurp(
          workspace.LanguageFile(n, runtimelang::bench::Language::B).c_str());
      const runtimelang::bench::Sections sections = runtimelang::bench::Parse(bytes);
    }
    const std::size_t floor_peak = runtimelang::bench::HeapPeak() - floor_before;
    std::cout << "{\"n\": " << n << ", \"file_bytes\": " << file_bytes
              << ", \"heap_peak_bytes\": " << heap_peak << ", \"rss_peak_bytes\": " << rss_peak
              << ", \"floor_heap_peak_bytes\": " << floor_peak << "}\n";
  }
  namespace bench = runtimelang::bench;
  namespace profile = runtimelang::profile;
  for (const bench::StoreShape& shape : bench::StoreShapes()) {
    for (const int n : bench::kSizes) {
      const std::filesystem::path file = workspace.Scratch("shape.lng");
      bench::WriteFile(file, shape.make(static_cast<std::size_t>(n) * 1024));
      const auto file_bytes = std::filesystem::file_size(file);
      std::size_t before = bench::HeapInUse();
      bench::ResetHeapPeak();
      const std::u16string value = profile::ReadProfileString(file, u"Last", u"k");
      const std::size_t get_peak = bench::HeapPeak() - before;
      before = bench::HeapInUse();
      bench::ResetHeapPeak();
      const profile::Result<profile::WriteStatus> status =
          profile::WriteProfileString(file, u"Last", u"k", u"2");
      const std::size_t set_peak = bench::HeapPeak() - before;
      // A new key in the section that holds most of the file: all of it modelled.
      before = bench::HeapInUse();
      bench::ResetHeapPeak();
      const profile::Result<profile::WriteStatus> big_status =
          profile::WriteProfileString(file, shape.largest_section, u"new key", u"2");
      const std::size_t set_largest_peak = bench::HeapPeak() - before;
      if (value != u"1" || status != profile::WriteStatus::Written ||
          big_status != profile::WriteStatus::Written) {
        std::cerr << shape.name << ": the read or the write missed the entry\n";
        return 1;
      }
      std::cout << "{\"shape\": \"" << shape.name << "\", \"n\": " << n
                << ", \"file_bytes\": " << file_bytes << ", \"get_heap_peak_bytes\": " << get_peak
                << ", \"set_heap_peak_bytes\": " << set_peak
                << ", \"set_largest_heap_peak_bytes\": " << set_largest_peak << "}\n";
    }
  }
#ifdef LANG_LNGTOOL_PATH
  if (!bench::PrintLngtoolPeaks(std::cout)) return 1;
#endif
  return 0;
}

// Writes the Qt translation sources (.ts) of both languages for every size, from the
// same entries as the language files, for lrelease to compile into .qm catalogues:
//   make_catalogues <directory>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "bench/shape.h"

namespace {

// The texts are ASCII without markup characters: they go into the XML as they are.
void WriteTs(const std::filesystem::path& path, int n, runtimelang::bench::Language language) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
         "<TS version=\"2.1\" language=\"xx\">\n";
  const std::string* context = nullptr;
  const std::vector<runtimelang::bench::Entry> entries =
      runtimelang::bench::Entries(runtimelang::bench::Shape{n}, language);
  for (const runtimelang::bench::Entry& entry : entries) {
    if (entry.section == "General") continue;  // no widget shows it
    if (context == nullptr || *context != entry.section) {
      if (context != nullptr) out << "</context>\n";
      out << "<context>\n<name>" << entry.section << "</name>\n";
      context = &entry.section;
    }
    out << "<message><source>" << entry.key << "</source><translation>" << entry.value
        << "</translation></message>\n";
  }
  if (context != nullptr) out << "</context>\n";
  out << "</TS>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_catalogues <directory>\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::filesystem::create_directories(directory);
  for (const int n : runtimelang::bench::kSizes) {
    for (const runtimelang::bench::Language language :
         {runtimelang::bench::Language::A, runtimelang::bench::Language::B}) {
      std::string name(language == runtimelang::bench::Language::A ? "A" : "B");
      name += std::to_string(n);  // appended: "A" + string trips a false g++ 12 warning
      name += ".ts";
      WriteTs(directory / name, n, language);
    }
  }
  return 0;
}

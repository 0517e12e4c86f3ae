#pragma once
// The lookups a fuzz target makes in a file: the names the file holds, spelled as
// callers may spell them (other letter case, blanks around, a character that the code
// page stores as "?"), and a few names it may not hold.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "reference_profile.h"

namespace runtimelang::fuzz {

struct Query {
  std::u16string section, key;
};

inline std::u16string SwapCase(std::u16string name) {
  for (char16_t& c : name) {
    if ((c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я')) {
      c = static_cast<char16_t>(c - 32);
    } else if ((c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я')) {
      c = static_cast<char16_t>(c + 32);
    }
  }
  return name;
}

// "Ω" is stored as "?", so it finds what "?" finds.
inline std::u16string Unstored(std::u16string name) {
  std::replace(name.begin(), name.end(), u'?', u'Ω');
  return name;
}

/// At most `limit` entries of `file` are asked for, each in several spellings.
inline std::vector<Query> QueriesOf(const ReferenceProfile& file, std::size_t limit) {
  std::vector<Query> queries = {{u"", u""}, {u"General", u"Author"}, {u"Ω", u"Ω"}};
  std::u16string section;
  for (const ReferenceProfile::Line& line : file.lines()) {
    if (line.header) {
      section = line.name;
      queries.push_back({section, u"\x01missing"});
    } else if (line.entry) {
      queries.push_back({section, line.name});
      queries.push_back({SwapCase(section), SwapCase(line.name)});
      queries.push_back({u" \t" + section + u"\f", u"\v" + line.name + u" "});
      queries.push_back({Unstored(section), Unstored(line.name)});
    }
    if (queries.size() >= 4 * limit) break;
  }
  return queries;
}

}  // namespace runtimelang::fuzz

// The forms layer's one use of the file system's own calls. The store has its module of
// them (profile/file_system.h), which forms, on the same floor, cannot use; the names are
// mapped as text/file_name.h says, so that each listed name opens the same file.

#include <dirent.h>
#include <sys/stat.h>

#include "forms/native_path.h"
#include "text/file_name.h"
#include "text/letter_case.h"
#include <runtimelang/directory_listing.h>

namespace runtimelang::forms {

bool MatchesWildcard(TextView pattern, TextView name) {
  // Iterative matching with one backtrack point: linear in practice, never exponential.
  size_t p = 0, n = 0, star_p = TextView::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star_p = p++;
      star_n = n;
    } else if (p < pattern.size() &&
               (pattern[p] == u'?' || text::FoldCase(pattern[p]) == text::FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (star_p != TextView::npos) {
      p = star_p + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

Text DirectoryListing::First(TextView pattern) {
  names_.clear();
  next_ = 0;
  const size_t cut = pattern.find_last_of(u"\\/");
  const Text directory = cut == TextView::npos ? Text(u".") : Text(pattern.substr(0, cut + 1));
  const TextView name_pattern = cut == TextView::npos ? pattern : pattern.substr(cut + 1);
  const std::string native = NativePath(directory).string();

  DIR* dir = opendir(native.c_str());
  if (dir == nullptr) return Text();
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    const Text wide = text::FileNameText(name);
    if (!MatchesWildcard(name_pattern, wide)) continue;
    struct stat info {};
    const std::string full = native + (native.back() == '/' ? "" : "/") + name;
    if (stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    names_.push_back(wide);
  }
  closedir(dir);
  return Next();
}

Text DirectoryListing::Next() {
  if (next_ >= names_.size()) return Text();
  return names_[next_++];
}

}  // namespace runtimelang::forms

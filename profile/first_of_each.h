#pragma once
// A file's first entry of a name is the one a read finds: the lookups of the store's
// model and of lngtool's language file keep, of the names that read alike, only the first.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace runtimelang::profile {

/// Sorts `refs` (each a name's `hash` and the place `at` where it stands) by hash, then
/// place, and keeps, of the refs that `same(a.at, b.at)` finds alike, only the first.
/// Names of one hash are nearly always one name, so each is held only against those kept
/// of its hash.
template <class Ref, class Same>
void KeepFirstOfEach(std::vector<Ref>& refs, Same same) {
  std::sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.at < b.at;
  });
  std::size_t kept = 0;
  for (std::size_t run = 0; run < refs.size();) {
    std::size_t run_end = run;
    while (run_end < refs.size() && refs[run_end].hash == refs[run].hash) ++run_end;
    const std::size_t run_kept = kept;
    for (std::size_t i = run; i < run_end; ++i) {
      bool seen = false;
      for (std::size_t k = run_kept; k < kept && !seen; ++k) seen = same(refs[k].at, refs[i].at);
      if (!seen) refs[kept++] = refs[i];
    }
    run = run_end;
  }
  refs.resize(kept);
  refs.shrink_to_fit();
}

}  // namespace runtimelang::profile

// lngtool update: a newer template merged into an existing translation.

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "profile/codecs.h"
#include "profile/profile_batch.h"
#include "profile/profile_codec.h"
#include "profile/profile_line.h"
#include "tools/command.h"
#include "tools/comparison.h"
#include "tools/locked_rewrite.h"
#include "tools/report.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

// What merging the template into the translation's bytes came to; the findings are
// told once the file is written, so that a merge made again on newer bytes tells once.
struct Merge {
  std::optional<std::string> bytes;  // the file's, once merged; nullopt when they stay
  std::vector<Finding> findings;     // of the entries added
  // The bytes the stale entries were found in, when there were any: they are told from
  // there, rather than each kept as a finding, since a file may be little else.
  std::string stale_in;
  std::size_t added = 0, stale = 0;
  bool problems = false;
  bool reads_as_before = true;
};

// Adds what the translation lacks, as the template's text reads: the store writes it so
// that it reads back the same. The store's model of the file is made at the first entry
// added, so that a file that lacks none costs no model.
void AddMissing(const LanguageFile& original, const LanguageFile& translation,
                std::optional<profile::ProfileFile>& file, Merge& merge) {
  const profile::TextEncoding encoding = translation.Encoding();
  // A section's name is looked at with the first entry added to it, not with each.
  std::optional<std::size_t> section_looked_at;
  ForEachPair(original, translation, [&](const TemplateEntry& pair) {
    if (pair.state != Translation::Missing || pair.general) return;
    const FileEntry& entry = pair.original;
    const std::u16string& text = entry.value;
    const auto finding = [&](std::string message) {
      merge.problems = true;
      merge.findings.push_back(
          {original.name(), entry.line, entry.section, entry.key, std::move(message)});
    };
    if (!file) file = profile::ProfileFile::Parse(std::string(translation.bytes()));
    const profile::Result<bool> added = file->Write(entry.section, entry.key, text);
    if (!added) {
      finding("not added to " + translation.name() + ": " + added.error().Message());
      return;
    }
    ++merge.added;
    std::u16string written;
    if (entry.section_index != section_looked_at) {
      section_looked_at = entry.section_index;
      written = entry.section;
    }
    written += entry.key;
    written += text;
    std::vector<std::string> described;
    for (const char32_t c : CharactersNotHeld(written, encoding)) {
      described.push_back(DescribeCharacter(c, original.Encoding()));
    }
    if (described.empty()) return;
    finding("added to " + translation.name() + " with \"?\" for " + ListOf(described) + ", which " +
            std::string(profile::EncodingName(encoding)) + " cannot hold");
  });
}

// The stale entries to remove, by the hash of their section's and key's lookup forms;
// an entry that a hash finds is made again from the translation to be sure. A section's
// name is made into its form and hashed once for all its entries, not once for each, so
// that a long name costs once.
class StaleKeys {
 public:
  // One section of the file the stale entries are removed from, as Holds looks into it.
  class Section {
   public:
    explicit Section(std::u16string form) : form_(std::move(form)), hash_(HashOf(form_)) {}

   private:
    friend class StaleKeys;
    std::u16string form_;
    std::size_t hash_;
    // The translation's section found to have this form: the stale entries of one form
    // are all of the first section of its name there, so it is compared once.
    std::optional<std::size_t> same_as_;
  };

  explicit StaleKeys(const LanguageFile& translation) : translation_(translation) {}

  void Add(const FileEntry& entry) {
    if (entry.section_index != added_section_) {
      added_section_ = entry.section_index;
      added_section_hash_ = HashOf(translation_.LookupForm(entry.section));
    }
    refs_.emplace_back(HashOf(added_section_hash_, translation_.LookupForm(entry.key)),
                       entry.index);
  }
  void Sort() { std::sort(refs_.begin(), refs_.end()); }
  bool empty() const { return refs_.empty(); }

  /// Whether a stale entry of `section` has this key form.
  bool Holds(Section& section, std::u16string_view key_form) const {
    const std::size_t hash = HashOf(section.hash_, key_form);
    for (auto at = std::lower_bound(refs_.begin(), refs_.end(), std::pair(hash, std::size_t{0}));
         at != refs_.end() && at->first == hash; ++at) {
      const FileEntry entry = translation_.EntryWithoutValue(at->second);
      if (translation_.LookupForm(entry.key) != key_form) continue;
      if (entry.section_index == section.same_as_) return true;
      if (translation_.LookupForm(entry.section) == section.form_) {
        section.same_as_ = entry.section_index;
        return true;
      }
    }
    return false;
  }

 private:
  static std::size_t HashOf(std::u16string_view form) {
    return std::hash<std::u16string_view>()(form);
  }
  static std::size_t HashOf(std::size_t section_hash, std::u16string_view key_form) {
    return section_hash * 31 + HashOf(key_form);
  }

  const LanguageFile& translation_;
  std::vector<std::pair<std::size_t, std::size_t>> refs_;  // hash, the entry's index
  std::optional<std::size_t> added_section_;  // the section index of the last entry added
  std::size_t added_section_hash_ = 0;
};

// Counts the stale entries and, with `drop`, gathers them to be removed.
StaleKeys HandleStale(const LanguageFile& original, const LanguageFile& translation, bool drop,
                      Merge& merge) {
  StaleKeys stale(translation);
  ForEachStale(original, translation, [&](const FileEntry& entry) {
    ++merge.stale;
    if (drop) stale.Add(entry);
  });
  stale.Sort();
  if (!drop && merge.stale > 0) merge.problems = true;
  if (merge.stale > 0) merge.stale_in = translation.bytes();
  return stale;
}

// The bytes of `merged` without every entry line, in the first section of its name, whose
// key is stale there: duplicates and all. Every other byte stays as it is.
std::string WithoutStale(const std::string& name, std::string_view merged, const StaleKeys& stale) {
  std::vector<bool> gone;
  {
    const LanguageFile file = LanguageFile::Over(name, merged);
    gone.resize(file.size());
    std::optional<std::size_t> section;
    bool first_of_name = false;
    std::optional<StaleKeys::Section> in_section;
    for (std::size_t i = 0; i < file.size(); ++i) {
      const FileEntry entry = file.EntryWithoutValue(i);
      if (entry.section_index != section) {
        section = entry.section_index;
        first_of_name = file.SectionId(entry.section) == section;
        in_section.emplace(file.LookupForm(entry.section));
      }
      gone[i] = first_of_name && stale.Holds(*in_section, file.LookupForm(entry.key));
    }
  }
  const profile::ProfileCodec& codec = profile::DetectCodec(merged);
  std::string kept(codec.Mark());
  kept.reserve(merged.size());
  std::size_t entry = 0;
  const std::string_view trailer = ForEachLine(merged, [&](const FileLine& line) {
    if (profile::ParseLine(line.content).kind == profile::LineKind::Entry && gone[entry++]) return;
    kept += line.bytes;
  });
  kept += trailer;
  return kept;
}

// Every entry the file had, but for the stale ones dropped, reads as it did.
bool ReadsAsBefore(const LanguageFile& original, const LanguageFile& translation, bool drop,
                   std::string_view merged_bytes) {
  const LanguageFile merged = LanguageFile::Over(translation.name(), merged_bytes);
  EntryFinder in_merged(merged), in_original(original);
  bool same = true;
  translation.ForEachEntry([&](const FileEntry& entry) {
    if (!same || !entry.read || (drop && IsStale(translation, entry, in_original))) return;
    const std::optional<FileEntry> now = in_merged.Find(entry);
    same = now && now->value == entry.value;
  });
  return same;
}

Merge Merged(const LanguageFile& original, const LanguageFile& translation, bool drop) {
  Merge merge;
  std::optional<profile::ProfileFile> file;
  AddMissing(original, translation, file, merge);
  const StaleKeys stale = HandleStale(original, translation, drop, merge);
  if (file) {
    merge.bytes = BytesOf(*file);
    file.reset();  // the bytes hold it all now
  }
  if (!stale.empty()) {
    merge.bytes =
        WithoutStale(translation.name(),
                     merge.bytes ? std::string_view(*merge.bytes) : translation.bytes(), stale);
  }
  if (merge.bytes) {
    merge.reads_as_before = ReadsAsBefore(original, translation, drop, *merge.bytes);
  }
  return merge;
}

int RunUpdate(const Invocation& invocation) {
  const std::optional<LanguageFile> original = LanguageFile::Load(invocation.operands[0]);
  if (!original) return kUsageError;
  const std::string name(invocation.operands[1]);
  const bool drop = invocation.Has("--drop-stale");
  std::optional<Merge> merge;
  const LockedRewrite rewrite(name, [&](const std::optional<std::string>& bytes) {
    merge = Merged(*original, LanguageFile::Over(name, *bytes), drop);
    return merge->reads_as_before ? std::move(merge->bytes) : std::nullopt;
  });
  if (!rewrite.Ran()) return rewrite.Failure();
  {
    FindingPrinter printer;
    for (const Finding& finding : merge->findings) printer(finding);
    if (merge->stale > 0) {
      ForEachStale(*original, LanguageFile::Over(name, merge->stale_in),
                   [&](const FileEntry& entry) {
                     printer({name, entry.line, entry.section, entry.key,
                              drop ? "stale: removed" : "stale: the template has no such entry"});
                   });
    }
  }
  if (!merge->reads_as_before) {
    std::cerr << "lngtool: " << name << " would not read as before; it is left as it is\n";
    return kProblems;
  }
  if (const int failure = rewrite.Failure(); failure != kOk) return failure;
  std::cout << name << ": " << merge->added << " added, " << merge->stale << " stale"
            << (merge->stale == 0 ? ""
                : drop            ? " removed"
                                  : " kept")
            << "\n";
  return merge->problems ? kProblems : kOk;
}

constexpr Option kUpdateOptions[] = {
    {"--drop-stale", "", "remove the stale entries instead of only reporting them"},
};

}  // namespace

const Command kUpdateCommand = {
    "update",
    "TEMPLATE FILE",
    "merge a newer template into an existing translation",
    "Adds every entry FILE lacks with the template's text, at the end of its section\n"
    "(a new section at the end of the file), and keeps all the rest as it is: every\n"
    "value, empty ones too, the order of the lines, comments, [General] and\n"
    "[Strings]. Every entry FILE had reads as before; FILE keeps its encoding and is\n"
    "replaced atomically. Stale entries, which the template does not know, are\n"
    "reported on standard error (FILE:LINE: [SECTION] KEY: ...) and kept, or removed\n"
    "with --drop-stale. Standard output gets one line: FILE: N added, S stale.\n"
    "FILE is read, merged and replaced under its write lock, so that no other\n"
    "writer's change falls between.\n"
    "Exit status: 0 merged; 1 merged, but stale entries are kept, a text had\n"
    "characters FILE's encoding cannot hold (they are written as \"?\") or an entry\n"
    "could not be added as itself, or FILE could not be written; 2 a file cannot be\n"
    "read.\n",
    kUpdateOptions,
    2,
    2,
    RunUpdate,
};

}  // namespace runtimelang::lngtool

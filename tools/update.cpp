// lngtool update: a newer template merged into an existing translation.

#include <iostream>
#include <unordered_set>

#include "profile/profile_batch.h"
#include "profile/profile_line.h"
#include "tools/command.h"
#include "tools/comparison.h"
#include "tools/entry_removal.h"
#include "tools/locked_rewrite.h"
#include "tools/report.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

// What merging the template into the translation's bytes came to; the findings are
// told once the file is written, so that a merge made again on newer bytes tells once.
struct Merge {
  profile::ProfileFile file;
  std::string bytes;  // the file's, once merged
  std::vector<Finding> findings;
  std::size_t added = 0, stale = 0;
  bool problems = false;
  bool reads_as_before = true;
};

// Adds what the translation lacks, as the template's text reads: the store writes it so
// that it reads back the same.
void AddMissing(const LanguageFile& original, const LanguageFile& translation,
                const Comparison& comparison, Merge& merge) {
  const profile::TextEncoding encoding = translation.file().Encoding();
  // A section's name is looked at with the first entry added to it, not with each.
  const char16_t* section_looked_at = nullptr;
  for (const TemplateEntry& pair : comparison.entries) {
    if (pair.state != Translation::Missing || pair.general) continue;
    const FileEntry& entry = *pair.original;
    const std::u16string& text = entry.value;
    const auto finding = [&](std::string message) {
      merge.problems = true;
      merge.findings.push_back(
          {original.name(), entry.line, entry.section, entry.key, std::move(message)});
    };
    const profile::Result<bool> added = merge.file.Write(entry.section, entry.key, text);
    if (!added) {
      finding("not added to " + translation.name() + ": " + added.error().Message());
      continue;
    }
    ++merge.added;
    std::u16string written;
    if (entry.section.data() != section_looked_at) {
      section_looked_at = entry.section.data();
      written = entry.section;
    }
    written += entry.key;
    written += text;
    std::vector<std::string> described;
    for (const char32_t c : CharactersNotHeld(written, encoding)) {
      described.push_back(DescribeCharacter(c, original.file().Encoding()));
    }
    if (described.empty()) continue;
    finding("added to " + translation.name() + " with \"?\" for " + ListOf(described) + ", which " +
            std::string(profile::EncodingName(encoding)) + " cannot hold");
  }
}

// Reports the stale entries and, with `drop`, removes them, duplicates and all.
void HandleStale(const LanguageFile& translation, const Comparison& comparison, bool drop,
                 Merge& merge) {
  RemovedKeys removed;
  const char16_t* section = nullptr;  // of the last stale entry, kept by the translation
  std::unordered_set<std::u16string>* keys = nullptr;
  for (const FileEntry* entry : comparison.stale) {
    ++merge.stale;
    merge.findings.push_back({translation.name(), entry->line, entry->section, entry->key,
                              drop ? "stale: removed" : "stale: the template has no such entry"});
    if (!drop) continue;
    if (entry->section.data() != section) {
      section = entry->section.data();
      keys = &removed[merge.file.LookupForm(entry->section)];
    }
    keys->insert(merge.file.LookupForm(entry->key));
  }
  if (!drop && merge.stale > 0) merge.problems = true;
  if (!removed.empty()) {
    merge.file = profile::ProfileFile::Parse(WithoutEntries(merge.file, removed));
  }
}

// Every entry the file had, but for the stale ones dropped, reads as it did.
bool ReadsAsBefore(const LanguageFile& translation, const Comparison& comparison, bool drop,
                   const std::string& merged_bytes) {
  const std::vector<FileEntry>& entries = translation.entries();
  std::vector<bool> dropped(entries.size());
  if (drop) {
    for (const FileEntry* entry : comparison.stale) {
      dropped[static_cast<std::size_t>(entry - entries.data())] = true;
    }
  }
  const LanguageFile merged = LanguageFile::FromBytes(translation.name(), merged_bytes);
  EntryFinder in_merged(merged);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].read || dropped[i]) continue;
    const FileEntry* now = in_merged.Find(entries[i]);
    if (now == nullptr || now->value != entries[i].value) return false;
  }
  return true;
}

Merge Merged(const LanguageFile& original, const LanguageFile& translation, bool drop) {
  const Comparison comparison = Compare(original, translation);
  Merge merge{profile::ProfileFile::Parse(translation.bytes())};
  AddMissing(original, translation, comparison, merge);
  HandleStale(translation, comparison, drop, merge);
  merge.bytes = merge.file.Bytes();
  merge.reads_as_before = ReadsAsBefore(translation, comparison, drop, merge.bytes);
  return merge;
}

int RunUpdate(const Invocation& invocation) {
  const std::optional<LanguageFile> original = LanguageFile::Load(invocation.operands[0]);
  if (!original) return kUsageError;
  const std::string name(invocation.operands[1]);
  const bool drop = invocation.Has("--drop-stale");
  std::optional<Merge> merge;
  const LockedRewrite rewrite(name, [&](const std::optional<std::string>& bytes) {
    merge = Merged(*original, LanguageFile::FromBytes(name, *bytes), drop);
    return merge->reads_as_before ? std::optional(std::move(merge->bytes)) : std::nullopt;
  });
  if (!rewrite.Ran()) return rewrite.Failure();
  for (const Finding& finding : merge->findings) Print(std::cerr, finding);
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

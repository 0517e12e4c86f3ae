// lngtool import: the translations a PO, TS or XLIFF 2.0 file gives merged into a
// language file, as update merges a template: in place, every other line kept.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <unordered_map>

#include "profile/profile_file.h"
#include "tools/command.h"
#include "tools/exchange/comment_lines.h"
#include "tools/exchange/format.h"
#include "tools/locked_rewrite.h"
#include "tools/report.h"
#include "tools/stored_value.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

constexpr std::size_t kTwoEntries = SIZE_MAX;

// The template's entries (their indexes) by the context their messages have, held by
// the contexts' hashes: a context is made again from its entry when it is looked up.
class Contexts {
 public:
  explicit Contexts(const LanguageFile& original) : original_(original) {
    original.ForEachEntry([&](const FileEntry& entry) {
      if (entry.read && !entry.value.empty()) {
        by_hash_.emplace_back(hash_of_(exchange::ContextOf(entry.section, entry.key)), entry.index);
      }
    });
    std::sort(by_hash_.begin(), by_hash_.end());
  }

  /// The entry whose message has `context`; nullopt when none, kTwoEntries when two
  /// entries make it, so that no message can name either.
  std::optional<std::size_t> Find(const std::u16string& context) const {
    const std::size_t hash = hash_of_(context);
    std::optional<std::size_t> found;
    for (auto at =
             std::lower_bound(by_hash_.begin(), by_hash_.end(), std::pair(hash, std::size_t{0}));
         at != by_hash_.end() && at->first == hash; ++at) {
      const FileEntry entry = original_.EntryWithoutValue(at->second);
      if (exchange::ContextOf(entry.section, entry.key) != context) continue;
      if (found) return kTwoEntries;
      found = at->second;
    }
    return found;
  }

 private:
  const LanguageFile& original_;
  std::hash<std::u16string> hash_of_;
  std::vector<std::pair<std::size_t, std::size_t>> by_hash_;  // the context's hash, the entry
};

struct Merge {
  std::vector<std::string> findings;  // "IN: [SECTION] KEY: what", in the order of IN
  std::size_t written = 0, comments = 0;
  std::optional<std::string> bytes;  // nullopt: nothing to write
};

// The comment as a language file can hold it: line breaks as "\n", none at the end.
std::u16string CommentOf(const exchange::ImportedMessage& message) {
  std::u16string comment;
  for (const char16_t c : message.comment) {
    if (c != u'\r') comment += c;
  }
  while (!comment.empty() && comment.back() == u'\n') comment.pop_back();
  return comment;
}

// The translators' comments that differ from those above their entries in `bytes`,
// written there; a comment that is gone in IN stays, as a tool may drop them all.
void MergeComments(const std::string& in,
                   const std::vector<const exchange::ImportedMessage*>& taken,
                   const std::vector<std::size_t>& entries, const LanguageFile& original,
                   const std::string& name, std::string_view bytes, Merge& merge) {
  const LanguageFile file = LanguageFile::Over(name, bytes);
  std::vector<std::pair<std::size_t, std::u16string>> present = exchange::CommentsOf(file);
  std::unordered_map<std::size_t, std::u16string> now(present.begin(), present.end());
  std::vector<std::pair<std::size_t, std::u16string>> changed;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const std::u16string comment = CommentOf(*taken[i]);
    if (comment.empty()) continue;
    const FileEntry entry = original.Entry(entries[i]);
    const std::optional<std::size_t> section = file.SectionId(entry.section);
    const std::optional<FileEntry> at =
        section ? file.FindIn(*section, entry.key) : std::optional<FileEntry>();
    if (!at || now[at->line] == comment) continue;
    if (comment.find(u'=') != std::u16string::npos) {
      merge.findings.push_back(in + ": [" + text::ToUtf8(entry.section) + "] " +
                               text::ToUtf8(entry.key) +
                               ": comment not imported: a line with \"=\" would be an entry");
      continue;
    }
    changed.emplace_back(at->line, comment);
  }
  if (changed.empty()) return;
  std::sort(changed.begin(), changed.end());
  merge.comments = changed.size();
  merge.bytes = exchange::WithComments(file, changed);
}

Merge Merged(const std::string& in, const std::vector<exchange::ImportedMessage>& messages,
             const Contexts& contexts, const LanguageFile& original,
             const LanguageFile& translation) {
  Merge merge;
  std::optional<profile::ProfileFile> file;  // made at the first write
  const profile::TextEncoding encoding = translation.Encoding();
  std::vector<const exchange::ImportedMessage*> taken;  // messages of the template's entries
  std::vector<std::size_t> taken_entries;
  for (const exchange::ImportedMessage& message : messages) {
    if (!message.translated) {
      const std::optional<std::size_t> found = contexts.Find(message.context);
      if (found && *found != kTwoEntries && message.source == original.Entry(*found).value) {
        taken.push_back(&message);
        taken_entries.push_back(*found);
      }
      continue;
    }
    const std::optional<std::size_t> found = contexts.Find(message.context);
    if (!found || *found == kTwoEntries) {
      merge.findings.push_back(
          in + ": " + text::ToUtf8(message.context) +
          (!found ? ": the template has no such entry" : ": the template has two such entries") +
          "; not imported");
      continue;
    }
    const FileEntry entry = original.Entry(*found);
    const std::string where =
        in + ": [" + text::ToUtf8(entry.section) + "] " + text::ToUtf8(entry.key) + ": ";
    if (message.source != entry.value) {
      merge.findings.push_back(where + "the template's text is now " + Quoted(entry.value) +
                               ", not " + Quoted(message.source) + "; not imported");
      continue;
    }
    taken.push_back(&message);
    taken_entries.push_back(*found);
    const std::optional<std::size_t> section = translation.SectionId(entry.section);
    const std::optional<FileEntry> now =
        section ? translation.FindIn(*section, entry.key) : std::optional<FileEntry>();
    if (now && now->value == message.translation) continue;
    if (const std::string why = WhyNotStorable(message.translation, encoding); !why.empty()) {
      merge.findings.push_back(where + "not imported: " + why);
      continue;
    }
    if (!file) file = profile::ProfileFile::Parse(std::string(translation.bytes()));
    const profile::Result<bool> written =
        file->Write(entry.section, entry.key, message.translation);
    if (!written) {
      merge.findings.push_back(where + "not imported: " + written.error().Message());
      continue;
    }
    ++merge.written;
    std::vector<std::string> described;
    for (const char32_t c : CharactersNotHeld(
             std::u16string(entry.section) + entry.key + message.translation, encoding)) {
      described.push_back(DescribeCharacter(c, encoding));
    }
    if (!described.empty()) {
      merge.findings.push_back(where + "written with \"?\" for " + ListOf(described) + ", which " +
                               std::string(profile::EncodingName(encoding)) + " cannot hold");
    }
  }
  if (merge.written > 0) merge.bytes = BytesOf(*file);
  file.reset();  // the bytes hold it all now
  MergeComments(in, taken, taken_entries, original, translation.name(),
                merge.bytes ? std::string_view(*merge.bytes) : translation.bytes(), merge);
  return merge;
}

int RunImport(const Invocation& invocation) {
  const exchange::Format* format = exchange::FormatNamed(invocation.Value("--from"));
  if (format == nullptr) {
    std::cerr << "lngtool import: --from takes " << exchange::FormatNames() << "\n";
    return kUsageError;
  }
  const std::string in(invocation.operands[0]);
  const std::optional<LanguageFile> original = LanguageFile::Load(invocation.operands[1]);
  if (!original) return kUsageError;
  const exchange::ImportedFile imported = format->read(in);
  if (!imported.error.empty()) {
    std::cerr << "lngtool: cannot read " << imported.error << "\n";
    return kUsageError;
  }
  const Contexts contexts(*original);
  const std::string name(invocation.operands[2]);
  std::optional<Merge> merge;
  const LockedRewrite rewrite(name, [&](const std::optional<std::string>& bytes) {
    merge = Merged(in, imported.messages, contexts, *original, LanguageFile::Over(name, *bytes));
    return std::move(merge->bytes);
  });
  if (!rewrite.Ran()) return rewrite.Failure();
  for (const std::string& finding : merge->findings) std::cerr << finding << "\n";
  if (const int failure = rewrite.Failure(); failure != kOk) return failure;
  std::cout << name << ": " << merge->written << " written"
            << (merge->comments == 0 ? ""
                                     : ", " + std::to_string(merge->comments) +
                                           (merge->comments == 1 ? " comment" : " comments"))
            << " from " << in << "\n";
  return merge->findings.empty() ? kOk : kProblems;
}

constexpr Option kImportOptions[] = {
    {"--from", "FORMAT", "po (gettext), ts (Qt Linguist) or xliff (XLIFF 2.0)", true},
};

}  // namespace

const Command kImportCommand = {
    "import",
    "IN TEMPLATE FILE",
    "merge the translations of a PO, TS or XLIFF file into a translation",
    "Writes into FILE each translation that IN, in FORMAT, gives for an entry of\n"
    "TEMPLATE: an entry that reads otherwise in place, a missing one at the end of its\n"
    "section, as set writes it (quotes for blanks at the ends). Every other line,\n"
    "comments and order stay as they are; FILE keeps its encoding and is read, merged\n"
    "and replaced under its write lock. Messages left untranslated, fuzzy (PO),\n"
    "unfinished (TS) or in state initial (XLIFF) change nothing, and so does a\n"
    "translation FILE already reads. A translator's comment that IN gives for an\n"
    "entry replaces the comment lines above it (\"; \" lines); one IN lacks is kept.\n"
    "Not imported, each said on standard error as\n"
    "IN: [SECTION] KEY: why: a message the template does not know, one whose source is\n"
    "no longer the template's text, a text no line gives back. Standard output gets\n"
    "one line: FILE: N written from IN (\"N written, C comments\" when comments changed).\n"
    "Exit status: 0 merged; 1 merged, but some messages were not imported or were\n"
    "written with \"?\" for characters FILE's encoding cannot hold, or FILE could not\n"
    "be written; 2 a usage error or a file that cannot be read.\n",
    kImportOptions,
    3,
    3,
    RunImport,
};

}  // namespace runtimelang::lngtool

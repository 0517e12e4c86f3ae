// lngtool import: the translations a PO, TS or XLIFF 2.0 file gives merged into a
// language file, as update merges a template: in place, every other line kept.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <iterator>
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
        by_hash_.push_back({HashOf(exchange::ContextOf(entry.section, entry.key)),
                            static_cast<std::uint32_t>(entry.index)});
      }
    });
    std::sort(by_hash_.begin(), by_hash_.end());
  }

  /// The entry whose message has `context`; nullopt when none, kTwoEntries when two
  /// entries make it, so that no message can name either.
  std::optional<std::size_t> Find(const std::u16string& context) const {
    const std::uint32_t hash = HashOf(context);
    std::optional<std::size_t> found;
    for (auto at = std::lower_bound(by_hash_.begin(), by_hash_.end(), Ref{hash, 0});
         at != by_hash_.end() && at->hash == hash; ++at) {
      const FileEntry entry = original_.EntryWithoutValue(at->entry);
      if (exchange::ContextOf(entry.section, entry.key) != context) continue;
      if (found) return kTwoEntries;
      found = at->entry;
    }
    return found;
  }

 private:
  // A context's hash, cut to 32 bits, and its entry: contexts that share one are told
  // apart by their text.
  struct Ref {
    std::uint32_t hash, entry;
    auto operator<=>(const Ref&) const = default;
  };
  static std::uint32_t HashOf(const std::u16string& context) {
    return static_cast<std::uint32_t>(std::hash<std::u16string>()(context));
  }

  const LanguageFile& original_;
  std::vector<Ref> by_hash_;
};

// A line for standard error, and where it goes among the others: in the order of IN's
// messages, those of the merge after them.
struct Finding {
  std::size_t at;
  std::string text;
};

// The comment as a language file can hold it: line breaks as "\n", none at the end.
std::u16string StoredComment(const exchange::ImportedMessage& message) {
  std::u16string comment;
  for (const char16_t c : message.comment) {
    if (c != u'\r') comment += c;
  }
  while (!comment.empty() && comment.back() == u'\n') comment.pop_back();
  return comment;
}

// What import keeps of IN's messages, read before FILE is locked and merged, so that the
// reader's own model of IN is gone by then: of each message that names an entry of the
// template with the template's present text, the entry, and its translation (when it has
// one) and comment, in one buffer; of each other, why it is not imported.
class Taken {
 public:
  struct Message {
    std::size_t comment_begin, end;  // in texts: its translation from the last one's end
    std::uint32_t entry;             // the template's
    bool translated;
  };

  Taken(const std::string& in, const LanguageFile& original)
      : in_(in), original_(original), contexts_(original) {}

  void Add(const exchange::ImportedMessage& message) {
    const std::optional<std::size_t> found = contexts_.Find(message.context);
    const std::size_t at = 2 * messages.size();  // findings of the merge take the odd places
    if (!message.translated) {
      if (found && *found != kTwoEntries && message.source == original_.Entry(*found).value) {
        Keep(*found, false, u"", StoredComment(message));
      }
      return;
    }
    if (!found || *found == kTwoEntries) {
      findings.push_back({at, in_ + ": " + text::ToUtf8(message.context) +
                                  (!found ? ": the template has no such entry"
                                          : ": the template has two such entries") +
                                  "; not imported"});
      return;
    }
    const FileEntry entry = original_.Entry(*found);
    if (message.source != entry.value) {
      findings.push_back({at, in_ + ": [" + text::ToUtf8(entry.section) + "] " +
                                  text::ToUtf8(entry.key) + ": the template's text is now " +
                                  Quoted(entry.value) + ", not " + Quoted(message.source) +
                                  "; not imported"});
      return;
    }
    Keep(*found, true, message.translation, StoredComment(message));
  }

  std::u16string_view TranslationOf(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : messages[i - 1].end;
    return std::u16string_view(texts).substr(begin, messages[i].comment_begin - begin);
  }
  std::u16string_view CommentOf(std::size_t i) const {
    return std::u16string_view(texts).substr(messages[i].comment_begin,
                                             messages[i].end - messages[i].comment_begin);
  }

  /// Whether a message has a comment to merge.
  bool HasComments() const { return has_comments_; }

  std::vector<Message> messages;
  std::u16string texts;
  std::vector<Finding> findings;  // in the order of IN

 private:
  void Keep(std::size_t entry, bool translated, std::u16string_view translation,
            std::u16string_view comment) {
    if (!translated && comment.empty()) return;  // nothing to merge
    texts += translation;
    const std::size_t comment_begin = texts.size();
    texts += comment;
    has_comments_ = has_comments_ || !comment.empty();
    messages.push_back(
        {comment_begin, texts.size(), static_cast<std::uint32_t>(entry), translated});
  }

  const std::string& in_;
  const LanguageFile& original_;
  const Contexts contexts_;
  bool has_comments_ = false;
};

struct Merge {
  std::vector<Finding> findings;  // "IN: [SECTION] KEY: what", in the order of IN
  std::size_t written = 0, comments = 0;
  std::optional<std::string> bytes;  // nullopt: nothing to write
};

// The translators' comments that differ from those above their entries in `bytes`,
// written there; a comment that is gone in IN stays, as a tool may drop them all.
void MergeComments(const std::string& in, const Taken& taken, const LanguageFile& original,
                   const LanguageFile& file, Merge& merge) {
  std::vector<std::pair<std::size_t, std::u16string>> present = exchange::CommentsOf(file);
  std::unordered_map<std::size_t, std::u16string> now(present.begin(), present.end());
  std::vector<std::pair<std::size_t, std::u16string>>().swap(present);
  std::vector<std::pair<std::size_t, std::u16string>> changed;
  for (std::size_t i = 0; i < taken.messages.size(); ++i) {
    const std::u16string_view comment = taken.CommentOf(i);
    if (comment.empty()) continue;
    const FileEntry entry = original.Entry(taken.messages[i].entry);
    const std::optional<std::size_t> section = file.SectionId(entry.section);
    const std::optional<FileEntry> at =
        section ? file.FindIn(*section, entry.key) : std::optional<FileEntry>();
    if (!at || now[at->line] == comment) continue;
    if (comment.find(u'=') != std::u16string::npos) {
      merge.findings.push_back({SIZE_MAX, in + ": [" + text::ToUtf8(entry.section) + "] " +
                                              text::ToUtf8(entry.key) +
                                              ": comment not imported: a line with \"=\" would "
                                              "be an entry"});
      continue;
    }
    changed.emplace_back(at->line, comment);
  }
  if (changed.empty()) return;
  std::sort(changed.begin(), changed.end());
  merge.comments = changed.size();
  merge.bytes = exchange::WithComments(file, changed);
}

Merge Merged(const std::string& in, const Taken& taken, const LanguageFile& original,
             const LanguageFile& translation) {
  Merge merge;
  std::optional<profile::ProfileFile> file;  // made at the first write
  const profile::TextEncoding encoding = translation.Encoding();
  for (std::size_t i = 0; i < taken.messages.size(); ++i) {
    if (!taken.messages[i].translated) continue;
    const std::u16string_view translated = taken.TranslationOf(i);
    const FileEntry entry = original.Entry(taken.messages[i].entry);
    const std::size_t at = 2 * i + 1;
    const std::string where =
        in + ": [" + text::ToUtf8(entry.section) + "] " + text::ToUtf8(entry.key) + ": ";
    const std::optional<std::size_t> section = translation.SectionId(entry.section);
    const std::optional<FileEntry> now =
        section ? translation.FindIn(*section, entry.key) : std::optional<FileEntry>();
    if (now && now->value == translated) continue;
    if (const std::string why = WhyNotStorable(translated, encoding); !why.empty()) {
      merge.findings.push_back({at, where + "not imported: " + why});
      continue;
    }
    if (!file) file = profile::ProfileFile::Parse(std::string(translation.bytes()));
    const profile::Result<bool> written =
        file->Write(entry.section, entry.key, std::u16string(translated));
    if (!written) {
      merge.findings.push_back({at, where + "not imported: " + written.error().Message()});
      continue;
    }
    ++merge.written;
    std::vector<std::string> described;
    for (const char32_t c : CharactersNotHeld(
             std::u16string(entry.section) + entry.key + std::u16string(translated), encoding)) {
      described.push_back(DescribeCharacter(c, encoding));
    }
    if (!described.empty()) {
      merge.findings.push_back({at, where + "written with \"?\" for " + ListOf(described) +
                                        ", which " + std::string(profile::EncodingName(encoding)) +
                                        " cannot hold"});
    }
  }
  if (merge.written > 0) merge.bytes = BytesOf(*file);
  file.reset();  // the bytes hold it all now
  if (!taken.HasComments()) return merge;
  if (!merge.bytes) {
    MergeComments(in, taken, original, translation, merge);
  } else {
    MergeComments(in, taken, original, LanguageFile::Over(translation.name(), *merge.bytes), merge);
  }
  return merge;
}

int RunImport(const Invocation& invocation) {
  const exchange::Format* format = exchange::FormatNamed(invocation.Value("--from"));
  if (format == nullptr) {
    std::cerr << "lngtool import: --from takes " << exchange::FormatNames() << "\n";
    return kUsageError;
  }
  const std::string in(invocation.operands[0]);
  const std::optional<LanguageFile> original =
      LanguageFile::Load(invocation.operands[1], LanguageFile::Use::WalkOnly);
  if (!original) return kUsageError;
  std::optional<Taken> taken(std::in_place, in, *original);
  if (const std::string error =
          format->read(in, [&](const exchange::ImportedMessage& message) { taken->Add(message); });
      !error.empty()) {
    std::cerr << "lngtool: cannot read " << error << "\n";
    return kUsageError;
  }
  const std::string name(invocation.operands[2]);
  std::optional<Merge> merge;
  const LockedRewrite rewrite(name, [&](const std::optional<std::string>& bytes) {
    merge = Merged(in, *taken, *original, LanguageFile::Over(name, *bytes));
    return std::move(merge->bytes);
  });
  if (!rewrite.Ran()) return rewrite.Failure();
  std::vector<Finding> findings;
  std::merge(taken->findings.begin(), taken->findings.end(), merge->findings.begin(),
             merge->findings.end(), std::back_inserter(findings),
             [](const Finding& a, const Finding& b) { return a.at < b.at; });
  for (const Finding& finding : findings) std::cerr << finding.text << "\n";
  if (const int failure = rewrite.Failure(); failure != kOk) return failure;
  std::cout << name << ": " << merge->written << " written"
            << (merge->comments == 0 ? ""
                                     : ", " + std::to_string(merge->comments) +
                                           (merge->comments == 1 ? " comment" : " comments"))
            << " from " << in << "\n";
  return findings.empty() ? kOk : kProblems;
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

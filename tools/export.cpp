// lngtool export: a translation against its template written for translators' tools,
// in PO, TS or XLIFF 2.0.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <unordered_set>
#include <vector>

#include "profile/atomic_file.h"
#include "tools/command.h"
#include "tools/exchange/format.h"
#include "tools/failure.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

// Import finds each message's entry by its context: two entries that make the same one
// ("a/b" and "c", "a" and "b/c") could not be told apart. The contexts' hashes, cut to
// 32 bits, are compared first, so that only contexts that share one are kept; only the
// template's entries are looked at, not the messages that pair them with translations.
std::optional<std::u16string> SharedContext(const LanguageFile& original) {
  const auto hash_of = [](const std::u16string& context) {
    return static_cast<std::uint32_t>(std::hash<std::u16string>()(context));
  };
  std::vector<std::uint32_t> hashes;
  hashes.reserve(original.size());
  original.ForEachEntry([&](const FileEntry& entry) {
    // Both walks must skip the same entries, or a hash counted here would have no context to match
    // it below.
    if (!exchange::IsMessage(original, entry)) return;
    hashes.push_back(hash_of(exchange::ContextOf(entry.section, entry.key)));
  });
  // Sorting puts equal hashes side by side, so comparing neighbours finds them: 5, 7, 7, 9 leaves
  // 7 in `shared`.
  std::sort(hashes.begin(), hashes.end());
  std::unordered_set<std::uint32_t> shared;
  for (std::size_t i = 1; i < hashes.size(); ++i) {
    if (hashes[i] == hashes[i - 1]) shared.insert(hashes[i]);
  }
  // The swap gives the memory back before the second walk builds its strings; clear() would keep
  // the capacity.
  std::vector<std::uint32_t>().swap(hashes);
  std::optional<std::u16string> found;
  // Equal contexts have equal hashes, so with no hash shared there can be no clash and the second
  // walk is spared.
  if (shared.empty()) return found;
  std::unordered_set<std::u16string> contexts;
  original.ForEachEntry([&](const FileEntry& entry) {
    // The callback has no way to end the walk, so after the first clash it passes over the
    // remaining entries and `found` keeps that one.
    if (found || !exchange::IsMessage(original, entry)) return;
    std::u16string context = exchange::ContextOf(entry.section, entry.key);
    // A shared hash alone proves nothing. Two different contexts with one hash both go into the
    // set; only a context whose text is already there makes insert fail and is reported.
    if (shared.contains(hash_of(context)) && !contexts.insert(context).second) found = context;
  });
  return found;
}

// When `name` was last changed, as PO headers give it; "" when it cannot be told.
std::string ModificationTime(const std::string& name) {
  std::error_code error;
  // With the error_code overload a missing file gives an empty time instead of an exception.
  const auto changed = std::filesystem::last_write_time(name, error);
  if (error) return "";
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it becomes a time_t.
  const std::time_t time =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(changed));
  std::tm utc{};
  // UTC is what makes the fixed "+0000" below true. Time 0 gives "1970-01-01 00:00+0000", 21
  // characters and so well within the buffer.
  if (gmtime_r(&time, &utc) == nullptr) return "";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
  return text;
}

// Looks at the characters only, not at whether such a language exists: "pt_BR" and "x9" pass, "pt
// BR" does not. An empty code passes too; the XLIFF writer then leaves out trgLang, or gives
// srcLang as "und".
bool IsLanguageCode(std::string_view code) {
  if (code.empty()) return true;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// Checks the format, the codes, both files and the contexts, in that order, before it takes the
// lock on OUT, so a refusal by one of them leaves OUT as it was.
int RunExport(const Invocation& invocation) {
  const exchange::Format* format = exchange::FormatNamed(invocation.Value("--to"));
  if (format == nullptr) {
    std::cerr << "lngtool export: --to takes " << exchange::FormatNames() << "\n";
    return kUsageError;
  }
  for (const std::string_view option : {"--language", "--source-language"}) {
    if (IsLanguageCode(invocation.Value(option))) continue;
    std::cerr << "lngtool export: " << option << " takes a language code such as de or pt_BR\n";
    return kUsageError;
  }
  const std::optional<LanguageFile> original =
      LanguageFile::Load(invocation.operands[0], LanguageFile::Use::WalkOnly);
  const std::optional<LanguageFile> translation = LanguageFile::Load(invocation.operands[1]);
  if (!original || !translation) return kUsageError;
  const std::string out(invocation.operands[2]);
  exchange::Catalogue catalogue = exchange::CatalogueOf(*original, *translation);
  catalogue.language_code = invocation.Value("--language");
  catalogue.source_language_code = invocation.Value("--source-language");
  // The time is that of the translation, not of the template.
  catalogue.revised = ModificationTime(translation->name());
  // Import finds two entries for such a context and drops the message, so work done on either
  // would be lost. The export therefore stops here, before anything is written.
  if (const std::optional<std::u16string> shared = SharedContext(*original)) {
    std::cerr << "lngtool: " << original.value().name() << ": two entries make the context "
              << text::ToUtf8(*shared) << ", which an import could not tell apart; " << out
              << " is not written\n";
    return kProblems;
  }
  // Written as it is made, into the temporary file that replaces OUT once it is whole.
  std::string why;
  const profile::WriteLock lock(out);
  const profile::Result<profile::WriteStatus> written = profile::ReplaceLockedFile(
      lock, [&](profile::ByteSink& sink) { return format->write(catalogue, sink, why); });
  // The writer's bool says only that it failed; `why` holds the reason when the writer gives one,
  // so it is looked at before the general write error. WriteXliff leaves it empty.
  if (!why.empty()) {
    std::cerr << "lngtool: " << why << "; " << out << " is not written\n";
    return kProblems;
  }
  if (!written) return CannotWrite(out, written.error());
  std::size_t messages = 0, translated = 0;
  // Walks the messages a second time just to count them, once the file is in place. Returning true
  // keeps the walk going, where WriteXliff returns false to stop it after a failed write.
  catalogue.for_each_message([&](const exchange::Message& message) {
    ++messages;
    translated += message.translated;
    return true;
  });
  std::cout << out << ": " << messages << " messages, " << translated << " translated\n";
  return kOk;
}

constexpr Option kExportOptions[] = {
    {"--to", "FORMAT", "po (gettext), ts (Qt Linguist) or xliff (XLIFF 2.0)", true},
    {"--language", "CODE",
     "the translation's language code (de, pt_BR), which the tools want in the file's "
     "header; the language file names its language only by name"},
    {"--source-language", "CODE", "the template's language code (TS, XLIFF; by default none)"},
};

}  // namespace

// RunExport reads operands 0 to 2 without checking their number itself, in the order TEMPLATE,
// FILE, OUT. The exit statuses described here have to stay in step with its returns.
const Command kExportCommand = {
    "export",
    "TEMPLATE FILE OUT",
    "write a translation for translators' tools (PO, TS, XLIFF)",
    "Writes OUT, atomically, in FORMAT: one message for each entry of TEMPLATE that has\n"
    "a text to translate, [General] too, in the template's order. Its context is the\n"
    "section and the key (PO msgctxt \"SECTION/KEY\"; TS the context named SECTION and\n"
    "the comment KEY; XLIFF the group and unit named so), its source the template's\n"
    "text, its translation FILE's: empty (PO), type=\"unfinished\" (TS) or\n"
    "state=\"initial\" (XLIFF) where FILE lacks the entry, leaves it empty or still has\n"
    "the template's text. The comment lines above an entry go along: FILE's as the\n"
    "translator's comment, TEMPLATE's as the developer's. Texts go as a read gives\n"
    "them: \"&\" access keys, blanks kept by quotes, ICU patterns of [Strings] as they\n"
    "are. 'lngtool import' takes OUT back. Standard output gets one line:\n"
    "OUT: N messages, T translated.\n"
    "Exit status: 0 written; 1 OUT could not be written, or FORMAT cannot hold a text\n"
    "of FILE; 2 a usage error or a file that cannot be read.\n",
    kExportOptions,
    3,
    3,
    RunExport,
};

}  // namespace runtimelang::lngtool

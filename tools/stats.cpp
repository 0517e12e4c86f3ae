// lngtool stats: how far each translation is, one line per file.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <span>

#include "messages/text_to_translate.h"
#include "tools/command.h"
#include "tools/comparison.h"

namespace runtimelang::lngtool {
namespace {

// Tallies for one translation. An entry adds to one of the four at most, so their sum is the
// number of entries counted.
struct Counts {
  std::size_t translated = 0, untranslated = 0, missing = 0, stale = 0;

  // Rounded down, and stale entries count against it, so that only a complete file
  // shows 100%.
  std::size_t Percent() const {
    // Integer division drops the fraction: 199 translated of 200 gives 99. With nothing to count
    // the result is 100, which also avoids dividing by zero and agrees with Complete().
    const std::size_t total = translated + untranslated + missing + stale;
    return total == 0 ? 100 : translated * 100 / total;
  }
  bool Complete() const { return untranslated == 0 && missing == 0 && stale == 0; }
};

// Walks the files twice: once over the template's entries paired with the translation's, then over
// the entries only the translation has. The second walk applies no HasTextToTranslate test here,
// so whatever ForEachStale reports is counted.
Counts CountsOf(const LanguageFile& original, const LanguageFile& translation) {
  Counts counts;
  ForEachPair(original, translation, [&](const TemplateEntry& pair) {
    // A separator ("-") or "..." is no text to translate: the same in every language.
    if (pair.general || !messages::HasTextToTranslate(pair.original.value)) return;
    switch (pair.state) {
      case Translation::Translated:
        ++counts.translated;
        break;
      case Translation::Untranslated:
        ++counts.untranslated;
        break;
      // An entry that is there but empty counts as missing, so leaving a value blank does not
      // raise the percentage.
      case Translation::Empty:
      case Translation::Missing:
        ++counts.missing;
        break;
    }
  });
  ForEachStale(original, translation, [&](const FileEntry&) { ++counts.stale; });
  return counts;
}

// The plain comparison settles the usual case without the file system; equivalent then catches
// another spelling of the same file, such as ./English.lng, or a link to it. Given an error_code
// it returns false on failure instead of throwing, so a name that does not exist goes on to Load.
bool IsTemplate(std::string_view template_name, std::string_view name) {
  std::error_code error;
  return name == template_name ||
         std::filesystem::equivalent(std::string(template_name), std::string(name), error);
}

int RunStats(const Invocation& invocation) {
  const std::optional<LanguageFile> original = LanguageFile::Load(invocation.operands[0]);
  if (!original) return kUsageError;
  int status = kOk;
  for (const std::string_view name : std::span(invocation.operands).subspan(1)) {
    // "stats English.lng *.lng" names the template among the translations.
    if (IsTemplate(invocation.operands[0], name)) continue;
    const std::optional<LanguageFile> translation = LanguageFile::Load(name);
    if (!translation) {
      // One unreadable file does not stop the run: the remaining files still get their lines.
      status = kUsageError;
      continue;
    }
    const Counts counts = CountsOf(*original, *translation);
    std::cout << name << ": " << counts.translated << " translated, " << counts.untranslated
              << " untranslated, " << counts.missing << " missing, " << counts.stale << " stale; "
              << counts.Percent() << "% complete\n";
    // The kOk test keeps an earlier kUsageError from being lowered: an unreadable file gives 2
    // whether incomplete ones come before or after it.
    if (!counts.Complete() && status == kOk) status = kProblems;
  }
  return status;
}

}  // namespace

// The help text restates the rules kept by CountsOf, Percent and RunStats, so it has to change
// along with them.
const Command kStatsCommand = {
    "stats",
    "TEMPLATE FILE...",
    "print how complete each translation is",
    "Prints one line per FILE on standard output:\n"
    "  FILE: T translated, U untranslated, M missing, S stale; P% complete\n"
    "counting the template's entries that have a text to translate (letters: a \"-\"\n"
    "or \"...\" is not counted): translated where FILE gives another text, untranslated\n"
    "where the same, missing where FILE lacks the entry or leaves it empty; stale are\n"
    "FILE's entries the template does not know. P is translated of all four, rounded\n"
    "down, so that only a complete file shows 100%. [General] (the language's name and\n"
    "translator) is not counted; entries of [Strings] that the template does not list\n"
    "are not stale. A FILE that is TEMPLATE itself is passed over.\n"
    "Exit status: 0 every FILE complete, 1 one is not, 2 a file cannot be read.\n",
    {},
    2,
    SIZE_MAX,
    RunStats,
};

}  // namespace runtimelang::lngtool

// lngtool check: every fault of a translation against its template, one line each.

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "tools/command.h"
#include "tools/comparison.h"
#include "tools/message_checks.h"
#include "tools/report.h"
#include "tools/value_checks.h"

namespace runtimelang::lngtool {
namespace {

std::string StateProblem(Translation state, bool general) {
  switch (state) {
    case Translation::Empty:
      return general ? "empty" : "empty: a caption keeps the previous language's text";
    case Translation::Untranslated:
      // Of [General], only the language's name: the same name lists two languages.
      return general ? "the template's language name: a program lists both under it"
                     : "the same text as the template's: not translated?";
    case Translation::Translated:
    case Translation::Missing:
      break;
  }
  return "";
}

// Why an entry that is no read's answer is never read.
std::string UnreadProblem(EntryFinder& in_file, const FileEntry& entry) {
  if (const std::optional<FileEntry> first = in_file.Find(entry)) {
    return "never read: the same key at line " + std::to_string(first->line) + " comes first";
  }
  return "never read: reads look only into the first section of this name";
}

// A pair whose translation has a fault of its state, told at the translation's line.
struct StateFinding {
  std::uint32_t translation;  // the entry's index
  Translation state;
  bool general;
};

// A StateFinding's state and section in a byte, kept for each entry of the translation:
// 0 when none.
std::uint8_t Packed(Translation state, bool general) {
  return static_cast<std::uint8_t>(1 + 2 * static_cast<int>(state) + (general ? 1 : 0));
}

// Prints every finding, in the order of the translation's lines, then the template's
// entries the translation lacks; returns how many there were. Findings are printed as
// they are found, so that a file with a fault on every line costs no more than one.
std::size_t PrintFindings(const LanguageFile& original, const LanguageFile& translation) {
  // Nearly always one entry of the template finds an entry of the translation: its
  // finding is a byte for each entry, and only those of further ones are listed.
  std::vector<std::uint8_t> first_state(translation.size());
  std::vector<StateFinding> more_states;
  std::vector<std::uint32_t> missing;  // the template's entries, in its order
  ForEachPair(original, translation, [&](const TemplateEntry& pair) {
    if (pair.state == Translation::Missing) {
      missing.push_back(static_cast<std::uint32_t>(pair.original.index));
    } else if (!StateProblem(pair.state, pair.general).empty()) {
      const std::size_t index = pair.translation->index;
      if (first_state[index] == 0) {
        first_state[index] = Packed(pair.state, pair.general);
      } else {
        more_states.push_back({static_cast<std::uint32_t>(index), pair.state, pair.general});
      }
    }
  });
  // Several entries of the template may find one of the translation, each in its order.
  std::stable_sort(
      more_states.begin(), more_states.end(),
      [](const StateFinding& a, const StateFinding& b) { return a.translation < b.translation; });
  std::size_t count = 0;
  FindingPrinter printer;
  const auto print = [&](const std::string& file, const FileEntry& entry, std::string message) {
    printer({file, entry.line, entry.section, entry.key, std::move(message)});
    ++count;
  };
  const auto add = [&](const FileEntry& entry, std::string message) {
    print(translation.name(), entry, std::move(message));
  };
  auto next_state = more_states.begin();
  EntryFinder in_translation(translation), in_template_file(original);
  translation.ForEachEntry([&](const FileEntry& entry) {
    if (const std::uint8_t packed = first_state[entry.index]; packed != 0) {
      add(entry, StateProblem(static_cast<Translation>((packed - 1) / 2), (packed - 1) % 2 == 1));
    }
    for (; next_state != more_states.end() && next_state->translation == entry.index;
         ++next_state) {
      add(entry, StateProblem(next_state->state, next_state->general));
    }
    if (!entry.read) {
      add(entry, UnreadProblem(in_translation, entry));
      return;
    }
    const std::optional<FileEntry> in_original = in_template_file.Find(entry);
    if (!in_original && !translation.InGeneral(entry) && !translation.InStrings(entry)) {
      add(entry, "stale: the template has no such entry");
    }
    const FileEntry* original_entry = in_original ? &*in_original : nullptr;
    const std::u16string original_raw = in_original ? original.RawOf(*in_original) : u"";
    for (std::string& problem : ValueProblems(entry, translation.RawOf(entry), original_entry,
                                              original_raw, translation.Encoding())) {
      add(entry, std::move(problem));
    }
    if (translation.InStrings(entry)) {
      for (std::string& problem : MessageProblems(entry, original_entry))
        add(entry, std::move(problem));
    }
  });
  for (const std::uint32_t index : missing) {
    print(original.name(), original.Entry(index), "missing from " + translation.name());
  }
  return count;
}

int RunCheck(const Invocation& invocation) {
  const std::optional<LanguageFile> original = LanguageFile::Load(invocation.operands[0]);
  const std::optional<LanguageFile> translation = LanguageFile::Load(invocation.operands[1]);
  if (!original || !translation) return kUsageError;
  return PrintFindings(*original, *translation) == 0 ? kOk : kProblems;
}

}  // namespace

const Command kCheckCommand = {
    "check",
    "TEMPLATE FILE",
    "list every fault of a translation against its template",
    "Prints one line per fault on standard error, FILE:LINE: [SECTION] KEY: what is\n"
    "wrong, in the order of FILE's lines:\n"
    "  - an entry the template has a text for that FILE leaves empty (a caption then\n"
    "    keeps the previous language's text); entries FILE lacks come last, at the\n"
    "    template's line, as \"missing from FILE\";\n"
    "  - an entry the template does not know (stale);\n"
    "  - a text equal to the template's, when it has letters (\"-\" or \"...\" need no\n"
    "    translation);\n"
    "  - a different count of access-key markers (\"&\" before a character; \"&&\" is\n"
    "    a literal \"&\");\n"
    "  - blanks or quotes at a value's ends that a read drops, and a blank at the end\n"
    "    or start of the template's text that the translation lost;\n"
    "  - a value longer than 254 characters, which a read cuts;\n"
    "  - characters FILE's encoding cannot hold (bytes that are no UTF-8, unpaired\n"
    "    surrogates), and text that looks like UTF-8 in a file without a byte-order\n"
    "    mark, which the program reads as Windows-1251 (the finding names the\n"
    "    convert command that adds the mark);\n"
    "  - an entry no read ever finds (a duplicate key, or a later section of a name);\n"
    "  - in [Strings], a message (ICU MessageFormat) that does not parse, and one whose\n"
    "    arguments differ from the template's.\n"
    "[General] is checked for missing entries only: the language's name and its\n"
    "translator may equal the template's. [Strings] may hold entries the template\n"
    "does not list: texts the program asks for by name.\n"
    "Exit status: 0 no fault, 1 faults found, 2 a file cannot be read.\n",
    {},
    2,
    2,
    RunCheck,
};

}  // namespace runtimelang::lngtool

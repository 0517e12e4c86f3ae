// lngtool check: every fault of a translation against its template, one line each.

#include <algorithm>
#include <iostream>

#include "tools/command.h"
#include "tools/comparison.h"
#include "tools/message_checks.h"
#include "tools/report.h"
#include "tools/value_checks.h"

namespace runtimelang::lngtool {
namespace {

std::string StateProblem(const TemplateEntry& pair) {
  switch (pair.state) {
    case Translation::Empty:
      return pair.general ? "empty" : "empty: a caption keeps the previous language's text";
    case Translation::Untranslated:
      return "the same text as the template's: not translated?";
    case Translation::Translated:
    case Translation::Missing:
      break;
  }
  return "";
}

// Why an entry that is no read's answer is never read.
std::string UnreadProblem(EntryFinder& in_file, const FileEntry& entry) {
  if (const FileEntry* first = in_file.Find(entry)) {
    return "never read: the same key at line " + std::to_string(first->line) + " comes first";
  }
  return "never read: reads look only into the first section of this name";
}

std::vector<Finding> FindingsOf(const LanguageFile& original, const LanguageFile& translation) {
  const Comparison comparison = Compare(original, translation);
  std::vector<Finding> in_file, in_template;
  const auto add = [&](const FileEntry& entry, std::string message) {
    in_file.push_back(
        {translation.name(), entry.line, entry.section, entry.key, std::move(message)});
  };
  for (const TemplateEntry& pair : comparison.entries) {
    if (pair.state == Translation::Missing) {
      const FileEntry& entry = *pair.original;
      in_template.push_back({original.name(), entry.line, entry.section, entry.key,
                             "missing from " + translation.name()});
    } else if (const std::string problem = StateProblem(pair); !problem.empty()) {
      add(*pair.translation, problem);
    }
  }
  for (const FileEntry* entry : comparison.stale) {
    add(*entry, "stale: the template has no such entry");
  }
  EntryFinder in_translation(translation), in_template_file(original);
  for (const FileEntry& entry : translation.entries()) {
    if (!entry.read) {
      add(entry, UnreadProblem(in_translation, entry));
      continue;
    }
    const FileEntry* in_original = in_template_file.Find(entry);
    for (std::string& problem : ValueProblems(entry, in_original, translation.file().Encoding())) {
      add(entry, std::move(problem));
    }
    if (translation.InSection(entry, u"Strings")) {
      for (std::string& problem : MessageProblems(entry, in_original))
        add(entry, std::move(problem));
    }
  }
  std::stable_sort(in_file.begin(), in_file.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  in_file.insert(in_file.end(), in_template.begin(), in_template.end());
  return in_file;
}

int RunCheck(const Invocation& invocation) {
  const std::optional<LanguageFile> original = LanguageFile::Load(invocation.operands[0]);
  const std::optional<LanguageFile> translation = LanguageFile::Load(invocation.operands[1]);
  if (!original || !translation) return kUsageError;
  const std::vector<Finding> findings = FindingsOf(*original, *translation);
  for (const Finding& finding : findings) Print(std::cerr, finding);
  return findings.empty() ? kOk : kProblems;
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

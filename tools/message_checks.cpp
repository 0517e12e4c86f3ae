/*
 * Judges one translated text as a message pattern and returns its faults as sentences, an empty
 * list meaning none. Both texts go through CheckPattern; the template's result decides whether the
 * translation is held to message rules at all, and only when both parse are their argument names
 * compared.
 */
#include "tools/message_checks.h"

#include <algorithm>
#include <iterator>

#include "tools/report.h"
#include <runtimelang/message_format.h>
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

// "{count}, {0}"
std::string Names(const std::vector<std::u16string>& names) {
  std::vector<std::string> shown;
  for (const std::u16string& name : names) shown.push_back("{" + text::ToUtf8(name) + "}");
  return ListOf(shown);
}

}  // namespace

std::vector<std::string> MessageProblems(const FileEntry& entry, const FileEntry* original) {
  std::vector<std::string> problems;
  const messages::PatternCheck translation = messages::CheckPattern(entry.value);
  if (original == nullptr) {
    // With no template to compare, a brace is the only sign that a message was meant, so an error
    // in a text without one is not reported.
    if (translation.error && entry.value.find(u'{') != std::u16string::npos) {
      // The offset counts from 0 and the finding from 1: offset 4 is shown as character 5.
      problems.push_back("malformed message at character " +
                         std::to_string(translation.error->offset + 1) + " (" +
                         translation.error->reason + "): shown as it stands");
    }
    return problems;
  }
  const messages::PatternCheck in_template = messages::CheckPattern(original->value);
  if (in_template.error) return problems;  // a plain text, not a message
  if (translation.error) {
    problems.push_back("malformed message at character " +
                       std::to_string(translation.error->offset + 1) + " (" +
                       translation.error->reason + "): shown as it stands");
    return problems;
  }
  std::vector<std::u16string> missing, unknown;
  // set_difference needs both lists in ascending order. With {count} and {name} in the template
  // and {count} and {nom} in the translation, missing gets name and unknown gets nom.
  std::set_difference(in_template.arguments.begin(), in_template.arguments.end(),
                      translation.arguments.begin(), translation.arguments.end(),
                      std::back_inserter(missing));
  std::set_difference(translation.arguments.begin(), translation.arguments.end(),
                      in_template.arguments.begin(), in_template.arguments.end(),
                      std::back_inserter(unknown));
  if (!missing.empty()) {
    problems.push_back("message lacks the template's " + Names(missing));
  }
  if (!unknown.empty()) {
    problems.push_back("message uses " + Names(unknown) + ", which the template does not");
  }
  return problems;
}

}  // namespace runtimelang::lngtool

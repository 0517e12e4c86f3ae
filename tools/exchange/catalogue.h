#pragma once
// A translation as translators' tools exchange it: one message for each entry of the
// template that has a text to translate, with the window and key it belongs to, the
// template's text, the translation's and the comments around them. What export writes
// in each format and what import reads back from it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/language_file.h"

namespace runtimelang::lngtool::exchange {

struct Message {
  std::u16string section, key;  // as the template spells them
  std::u16string source;        // the template's text, as a read answers it
  std::u16string translation;   // the translation's; "" when untranslated
  bool translated = false;      // false: missing, empty or still the template's text
  std::u16string comment;       // the translator's: comment lines before the entry
  std::u16string note;          // the template's comment lines before its entry
  std::size_t template_line = 0;
};

/// Takes one message; answers whether to go on to the next.
using MessageVisit = std::function<bool(const Message&)>;

struct Catalogue {
  std::string template_name, translation_name;  // file names, as given
  std::u16string language, author;              // of the translation's [General]
  std::string language_code;                    // as --language gives it; "" when not
  std::string source_language_code;             // the template's, --source-language
  std::string revised;                          // "YYYY-MM-DD HH:MM+0000", the file's time
  // Hands the messages to a visit in the template's order, each made as it goes, so that
  // they are never all held at once.
  std::function<void(const MessageVisit&)> for_each_message;
};

/// Whether `entry`, one of `original`'s, is a message: an entry a read finds, with a
/// text to translate (a separator "-" or "..." is the same in every language), or of
/// [General].
bool IsMessage(const LanguageFile& original, const FileEntry& entry);

/// The messages of `translation` against `original`, its template; both files must
/// outlive the catalogue.
Catalogue CatalogueOf(const LanguageFile& original, const LanguageFile& translation);

/// One message as a file of another tool gives it back.
struct ImportedMessage {
  std::u16string context;  // ContextOf its section and key, or a PO file's msgctxt
  std::u16string source;
  std::u16string translation;
  bool translated = false;  // false: untranslated, fuzzy, unfinished or obsolete there
  std::u16string comment;   // the translator's, lines joined by "\n"; "" when none
};

/// Takes one message of a file being read.
using ImportedVisit = std::function<void(const ImportedMessage&)>;

/// A message's context in formats that have one string for it (msgctxt): the section,
/// "/", the key. Import finds the entry by the template's contexts, so that a "/" in a
/// name is no ambiguity unless two entries of the template make the same context.
std::u16string ContextOf(std::u16string_view section, std::u16string_view key);

/// The comment lines before each entry line of `file`, by the entry's line: each line
/// trimmed, its ";" or "#" and one blank after it taken away, joined by "\n". A blank
/// line, a header or another entry ends such a block.
std::vector<std::pair<std::size_t, std::u16string>> CommentsOf(const LanguageFile& file);

}  // namespace runtimelang::lngtool::exchange

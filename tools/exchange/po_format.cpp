// gettext PO: one message per entry, msgctxt "SECTION/KEY", the template's text as
// msgid, the translation as msgstr ("" when untranslated). Written here, as its few
// quoting rules are; read by gettext's own libgettextpo.

#include <gettext-po.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "text/code_points.h"
#include "tools/exchange/format.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool::exchange {
namespace {

// A C string of PO text: quotes and backslashes escaped, control characters as
// escapes. False when `text` holds what UTF-8 cannot (an unpaired surrogate).
bool AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    // NextCodePoint moves `i` on, past both halves of a surrogate pair, so a surrogate that comes
    // out here had no partner. On false, `out` is left with an unclosed string and must not be
    // used.
    const char32_t c = text::NextCodePoint(text, i);
    if (text::IsSurrogate(c)) return false;
    switch (c) {
      case U'"':
        out += "\\\"";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escape[8];
          // Three digits each time, because an octal escape ends after three: U+0001 before a "7"
          // becomes \0017, which cannot be read as one longer escape.
          std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned>(c));
          out += escape;
        } else {
          std::u16string one;
          text::AppendCodePoint(one, c);
          out += text::ToUtf8(one);
        }
    }
  }
  out += '"';
  return true;
}

// Gives each line of the comment its own prefix, since a PO comment ends with its line: "a\nb"
// under "#. " becomes "#. a" and "#. b". An empty comment adds nothing.
void AppendComment(std::string& out, std::string_view prefix, std::u16string_view comment) {
  if (comment.empty()) return;
  const std::string text = text::ToUtf8(comment);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    out += prefix;
    // On the last line `end` is npos, and the count is then larger than what is left, so substr
    // takes the rest.
    out += text.substr(start, end - start);
    out += '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// One quoted line of the header, such as "Language: de\n", where the \n is an escape inside the
// quotes that ends the field. PO joins strings that follow each other, so these lines together
// make one msgstr.
std::string HeaderField(std::string_view name, std::u16string_view value) {
  std::string field;
  AppendQuoted(field, text::FromUtf8(name) + u": " + std::u16string(value) + u"\n");
  return field + "\n";
}

bool WritePo(const Catalogue& catalogue, profile::ByteSink& sink, std::string& error) {
  // The message with an empty msgid is PO's header; its msgstr begins empty and goes on through
  // the fields added below.
  std::string out = "# " + catalogue.translation_name + " against " + catalogue.template_name +
                    ", for translators' tools; lngtool import takes it back.\n"
                    "msgid \"\"\nmsgstr \"\"\n";
  out += HeaderField("Project-Id-Version", text::FromUtf8(catalogue.translation_name));
  out += HeaderField("PO-Revision-Date", text::FromUtf8(catalogue.revised));
  out += HeaderField("Last-Translator", catalogue.author);
  out += HeaderField("Language-Team", catalogue.language);
  out += HeaderField("Language", text::FromUtf8(catalogue.language_code));
  out += HeaderField("MIME-Version", u"1.0");
  out += HeaderField("Content-Type", u"text/plain; charset=UTF-8");
  out += HeaderField("Content-Transfer-Encoding", u"8bit");
  out += HeaderField("X-Generator", u"lngtool");
  bool going = sink.Append(out);
  // Each message is made in `out` and handed on, so that the text is held a message at
  // a time.
  catalogue.for_each_message([&](const Message& message) {
    out.clear();
    out += '\n';
    // PO tells comments apart by their marks: "# " is the translator's, "#. " is extracted from
    // the source, which here is the template, and "#: " is the place in it.
    AppendComment(out, "# ", message.comment);
    AppendComment(out, "#. ", message.note);
    out += "#: " + catalogue.template_name + ":" + std::to_string(message.template_line) + "\n";
    out += "msgctxt ";
    bool held = AppendQuoted(out, ContextOf(message.section, message.key));
    out += "\nmsgid ";
    // Once one text fails the later ones are not tried; the half-made message stays in `out` and
    // never reaches the sink.
    held = held && AppendQuoted(out, message.source);
    out += "\nmsgstr ";
    held = held && AppendQuoted(out, message.translation);
    out += '\n';
    if (!held) {
      error = "[" + text::ToUtf8(message.section) + "] " + text::ToUtf8(message.key) +
              ": an unpaired surrogate, which PO (UTF-8) cannot hold";
      // Stops the visit as a failed sink does, and the filled `error` tells the two apart.
      going = false;
    }
    going = going && sink.Append(out);
    return going;
  });
  return going;
}

// libgettextpo's reports; a fatal one must not return, and nothing of the language
// file has been touched while the PO file is read.
struct PoErrors {
  // Static, as the library calls plain functions that are given no pointer to an object of ours.
  // ReadPo clears `failed` before each read; `first` needs no clearing, as the first error
  // overwrites it.
  static inline std::string first;
  static inline bool failed = false;

  static void Report(int severity, const char* filename, std::size_t line, const char* text) {
    // Warnings leave the file usable, so they neither make the read fail nor take the place of the
    // first error.
    if (severity == PO_SEVERITY_WARNING) return;
    if (!failed) {
      // Reads like "de.po:12: " and the library's text; a line number of -1 means none is known
      // and shows as "?". Line breaks at the end are cut, since callers add their own.
      first =
          (filename != nullptr ? std::string(filename) + ":" +
                                     (line != std::size_t(-1) ? std::to_string(line) : "?") + ": "
                               : std::string()) +
          (text != nullptr ? text : "");
      while (!first.empty() && first.back() == '\n') first.pop_back();
    }
    failed = true;
    if (severity == PO_SEVERITY_FATAL_ERROR) {
      std::cerr << "lngtool: cannot read " << first << "\n";
      std::exit(2);
    }
  }
  static void XError(int severity, po_message_t, const char* filename, std::size_t line,
                     std::size_t, int, const char* text) {
    Report(severity, filename, line, text);
  }
  // For a report about two places; the first place and its text are passed on, the second is left
  // out.
  static void XError2(int severity, po_message_t, const char* filename, std::size_t line,
                      std::size_t, int, const char* text, po_message_t, const char*, std::size_t,
                      std::size_t, int, const char*) {
    Report(severity, filename, line, text);
  }
};

// The library answers null for a part that a message does not have, which is taken as empty.
std::u16string Text(const char* utf8) { return utf8 == nullptr ? u"" : text::FromUtf8(utf8); }

std::string ReadPo(const std::string& path, const ImportedVisit& visit) {
  PoErrors::failed = false;
  const po_xerror_handler handler{PoErrors::XError, PoErrors::XError2};
  const std::unique_ptr<po_file, decltype(&po_file_free)> file(po_file_read(path.c_str(), &handler),
                                                               po_file_free);
  // Either sign is enough: a reported error counts even if a file came back, and a null file
  // without a report gets the general message.
  if (file == nullptr || PoErrors::failed) {
    return PoErrors::failed ? PoErrors::first : path + ": not a PO file";
  }
  const char* header = po_file_domain_header(file.get(), nullptr);
  if (header != nullptr) {
    // po_header_field gives a newly allocated string, which the caller has to free.
    const std::unique_ptr<char, decltype(&std::free)> type(po_header_field(header, "Content-Type"),
                                                           std::free);
    const std::string content_type = type ? type.get() : "";
    std::string lower;
    for (const char c : content_type) lower += static_cast<char>(std::tolower(c));
    // A file is refused only when it names another charset, such as "charset=ISO-8859-1"; one that
    // names none is read as UTF-8. Lowercased first, as "UTF-8" and "utf-8" are the same charset.
    if (lower.find("charset=") != std::string::npos &&
        lower.find("charset=utf-8") == std::string::npos) {
      return path + ": its charset is not UTF-8 (" + content_type +
             "); msgconv --to-code=UTF-8 converts it";
    }
  }
  // Declared after `file`, so that the iterator is freed before the file it walks. `struct` is
  // needed because the library has a function of the same name.
  const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
      po_message_iterator(file.get(), nullptr), po_message_iterator_free);
  while (po_message_t message = po_next_message(messages.get())) {
    const char* context = po_message_msgctxt(message);
    if (context == nullptr || po_message_is_obsolete(message)) continue;  // the header, or gone
    ImportedMessage one;
    one.context = Text(context);
    one.source = Text(po_message_msgid(message));
    one.translation = Text(po_message_msgstr(message));
    // A fuzzy message keeps its text here but counts as untranslated until someone confirms it.
    one.translated = !one.translation.empty() && !po_message_is_fuzzy(message);
    // Line breaks at its end are taken off below, so that they do not become empty comment lines.
    one.comment = Text(po_message_comments(message));
    while (!one.comment.empty() && one.comment.back() == u'\n') one.comment.pop_back();
    visit(one);
  }
  return "";
}

}  // namespace

const Format kPoFormat = {"po", "PO", WritePo, ReadPo};

}  // namespace runtimelang::lngtool::exchange

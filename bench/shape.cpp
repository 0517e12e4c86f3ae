/*
 * Makes the names, texts and entry lists of the measured language files purely from an index and a
 * language, so separate calls agree on every string without shared state. Entries puts those
 * strings into file order, and FileText turns such a list into the bytes of a file. Sections and
 * keys are the same in both languages; only the values differ.
 */
#include "bench/shape.h"

namespace runtimelang::bench {
namespace {

std::string Prefix(Language language) { return language == Language::A ? "Alpha" : "Beta"; }

// Appending rather than "literal" + string, which g++ 12 at -O3 wrongly warns about.
std::string Join(std::string head, const std::string& tail) { return head += tail; }

}  // namespace

std::string FormName(int form) { return Join("frm", std::to_string(form)); }
std::string ControlName(int control) {
  // Buttons end in 9, so a tooltip's key (name and "1") never is a control's name.
  return Join(HasToolTip(control) ? "cmd" : "lbl", std::to_string(control));
}
std::string ToolTipKey(int control, ToolTipKeys keys) {
  // Control 19 gives "cmd19.ToolTip" for Adopted and "cmd191" otherwise.
  if (keys == ToolTipKeys::Adopted) return ControlName(control) + ".ToolTip";
  return ControlName(control) + std::to_string(kToolTipNumber);
}

std::string FormCaption(Language language, int form) {
  return Prefix(language) + " window " + std::to_string(form);
}

std::string Caption(Language language, int control) {
  return Prefix(language) + " caption " + std::to_string(control);
}

std::string ToolTip(Language language, int control) {
  return Prefix(language) + " tooltip of button " + std::to_string(control);
}

std::string LanguageName(Language language) { return Prefix(language) + " language"; }
std::string AuthorName(Language language) { return Prefix(language) + " translator"; }

std::vector<Entry> Entries(const Shape& shape, Language language, ToolTipKeys keys) {
  std::vector<Entry> entries;
  // The sum is exact, so the vector never regrows here: 1000 controls make 1000 captions, 100
  // tooltips, 10 form captions and the 2 entries of [General], 1112 in all.
  entries.reserve(static_cast<std::size_t>(shape.n) + static_cast<std::size_t>(shape.Exceptions()) +
                  static_cast<std::size_t>(shape.Forms()) + 2);
  entries.push_back({"General", "Language", LanguageName(language)});
  entries.push_back({"General", "Author", AuthorName(language)});
  for (int form = 0; form < shape.Forms(); ++form) {
    const std::string section = FormName(form);
    entries.push_back({section, "Caption", FormCaption(language, form)});
    const bool adopted = keys == ToolTipKeys::Adopted;
    for (int c = shape.FirstControl(form); c < shape.EndControl(form); ++c) {
      entries.push_back({section, ControlName(c), Caption(language, c)});
      if (adopted && HasToolTip(c)) {
        entries.push_back({section, ToolTipKey(c, keys), ToolTip(language, c)});
      }
    }
    // Skipped for adopted keys, whose tooltips the loop above has already placed.
    for (int c = shape.FirstControl(form); c < shape.EndControl(form) && !adopted; ++c) {
      if (HasToolTip(c)) entries.push_back({section, ToolTipKey(c), ToolTip(language, c)});
    }
  }
  return entries;
}

std::vector<Entry> Strings(Language language) {
  return {{"Strings", "Greeting", Prefix(language) + " greeting"}};
}

std::string FileText(const std::vector<Entry>& entries) {
  std::size_t size = 0;
  // An entry needs at most 7 bytes besides its strings, 4 around a header and 3 in its own line,
  // so this estimate is never too small.
  for (const Entry& entry : entries)
    size += entry.section.size() + entry.key.size() + entry.value.size() + 8;
  std::string text;
  text.reserve(size);
  const std::string* section = nullptr;
  for (const Entry& entry : entries) {
    // Only the previous entry's section is compared, so entries of one section must be adjacent or
    // its header is written again.
    if (section == nullptr || *section != entry.section) {
      text += '[';
      text += entry.section;
      text += "]\r\n";
      section = &entry.section;
    }
    text += entry.key;
    text += '=';
    text += entry.value;
    text += "\r\n";
  }
  return text;
}

}  // namespace runtimelang::bench

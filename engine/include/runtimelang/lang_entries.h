#pragma once
// What the engine exchanges with a language file, entry by entry: for tools that work
// inside a running program on one entry at a time (a translator's in-place editor).
//
//   const forms::Text file = LangFileInUse(lang);          // what LoadLang applied last
//   const LangFileEntries in_file = LangFileEntries::Read(file);
//   for (const LangEntry& entry : LangEntries(lang)) { in_file.Find(entry.section, entry.key); }
//   const std::string why = WriteLangEntry(file, u"frmMain", u"cmdApply", u"&Anwenden");

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <runtimelang/clsLang.h>
#include <runtimelang/export.h>
#include <runtimelang/form.h>

namespace runtimelang::engine {

/// One entry of a language file and the property of the window or control it is.
struct LangEntry {
  forms::Text section;                                  // the window's Name
  forms::Text key;                                      // "Caption" for the window's title
  forms::Form* form = nullptr;                          // the registered window
  forms::Object* control = nullptr;                     // null for the window's own title
  forms::Property property = forms::Property::Caption;  // Caption, Text or ToolTipText
};

/// Every entry that SaveLang writes for the registered windows, in the order it writes
/// them: each window's caption and its controls' captions, then the declared exceptions.
/// `control` stays valid until the window's controls are asked for again (the next
/// LoadLang, SaveLang or call of this). Raises what the windows raise.
RUNTIMELANG_EXPORT std::vector<LangEntry> LangEntries(clsLang& lang);

/// The same, of only the registered windows that `listed` accepts. A window it refuses
/// is not touched (neither its Name nor its controls are asked for), so that a window
/// that loads when touched and is not loaded stays so.
RUNTIMELANG_EXPORT std::vector<LangEntry> LangEntries(
    clsLang& lang, const std::function<bool(forms::Form&)>& listed);

/// The language file LoadLang applied last, joined to the program's directory as the
/// engine opens it ("\" between directories); "" before the first LoadLang.
RUNTIMELANG_EXPORT forms::Text LangFileInUse(const clsLang& lang);

/// The entries a language file holds at one moment, looked up as a read looks them up.
class RUNTIMELANG_EXPORT LangFileEntries {
 public:
  /// What `lang_file` (a path as LangFileInUse returns it) holds now; nothing when it is
  /// missing or unreadable.
  static LangFileEntries Read(const forms::Text& lang_file);
  LangFileEntries(LangFileEntries&&) noexcept;
  LangFileEntries& operator=(LangFileEntries&&) noexcept;
  ~LangFileEntries();

  /// What a read of `section` and `key` returns; nullopt when the file has no such entry.
  std::optional<forms::Text> Find(forms::TextView section, forms::TextView key) const;

 private:
  class Values;
  explicit LangFileEntries(std::unique_ptr<Values> values);
  std::unique_ptr<Values> values_;
};

/// Writes `value` under `section` and `key` of `lang_file` (the null text removes the
/// entry) through the store: under the file's write lock, from its bytes as they are
/// then, replaced at once, in its own encoding. The value is quoted where a read would
/// drop blanks or quotes at its ends. Returns "" when the entry now reads back as
/// `value`; else why not (more characters than a read keeps, a character the file's
/// encoding lacks, a refused name, what the system said), and then the file is as it was.
RUNTIMELANG_EXPORT std::string WriteLangEntry(const forms::Text& lang_file, forms::TextView section,
                                              forms::TextView key,
                                              const forms::NullableText& value);

/// WriteLangEntry, only while the entry holds `expected` (the null text: the file has no
/// such entry; nullopt: whatever it holds), judged under the same write lock as the
/// write: what another writer put there since is not overwritten, and the text returned
/// says what the entry holds now. `before`, when given, gets what the entry held under
/// the lock (the null text: no such entry), whatever is returned.
RUNTIMELANG_EXPORT std::string ReplaceLangEntry(const forms::Text& lang_file,
                                                forms::TextView section, forms::TextView key,
                                                const std::optional<forms::NullableText>& expected,
                                                const forms::NullableText& value,
                                                forms::NullableText* before = nullptr);

}  // namespace runtimelang::engine

#pragma once
// The language engine. An application registers its windows with AddForm and
// declares exceptions (controls whose Text or ToolTipText is translated besides the
// captions) with AddException; then LoadLang applies a language file to every
// registered window, SaveLang writes a template of what they show, FillLangList lists
// the language files, GetLangAuthor and LoadString return single entries.
//
// Language files are profile (INI) files named relative to the program's directory,
// with "\" between directories:
//
//   [General]             Language=<display name>, Author=<translator>
//   [<form name>]         Caption=<form caption>, <control name>=<control caption>,
//                         <control name><number>=<exception property>
//   [General]             Locale=<BCP 47 tag>, the language of FormatString's plurals
//   [Strings]             <name>=<free text>, returned by LoadString; a message in ICU's
//                         MessageFormat syntax, formatted by FormatString
//
// No method returns a status. Errors are the forms runtime's (forms::RuntimeError): a
// property that a control lacks, or more than 32767 forms, controls or exceptions,
// raises one that reaches the caller with everything done before it left done; its
// message names the property, the control and the window. What goes wrong with a file
// is reported to the runtime instead: a file that cannot be applied (LoadFailed), or
// written (WriteFailed), and entries whose keys collide (KeyCollided).
//
// Keys that collide: two controls of different names whose entries would share one key
// of a window's section, as the file compares keys (in any letter case; in a
// Windows-1251 file "Ωx" and "Ψx" are both "?x"): an exception key that is another
// control's name ("label_2" with number 1 and a control "label_21"), a control called
// "caption" beside the window's own Caption. The first claim on a key holds it, in the
// order a template is written (the window's caption, the controls' captions in
// collection order, then the exceptions); each later claim is reported, and its control
// keeps its texts: LoadLang does not set that property and SaveLang does not write it.
// Controls of one name (a control array) share their entry, as before.
//
// Re-entrancy: a LoadLang or SaveLang called while one runs (from a slot that a text
// change set off, or a watcher's timer inside SaveLang's input boxes) is not run
// inside it: it runs after the running call ends, in the order of the calls, and is
// dropped when the running call ends with an error. Windows may be added and removed
// meanwhile: a window added counts from the next call, one removed is not touched again.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <runtimelang/export.h>
#include <runtimelang/form.h>
#include <runtimelang/message_format.h>
#include <runtimelang/runtime.h>

namespace runtimelang::engine {

class ExceptionIndex;
class KeyClaims;
struct LangEntry;

class RUNTIMELANG_EXPORT clsLang {
 public:
  /// Exception property codes: which property of a control an exception translates.
  static constexpr std::int32_t exText = -14;
  static constexpr std::int32_t exToolTipText = -15;

  /// An engine with nothing registered, that asks `runtime` for the input box, the
  /// program's directory and the directory listing.
  explicit clsLang(forms::Runtime& runtime);
  ~clsLang();

  /// Registers a window; it is visited by every later load and save, in registration
  /// order. The same window may be registered twice. Past 32767 windows raises the
  /// runtime's Overflow (6) and the window is not counted.
  void AddForm(forms::Form& NewForm);

  /// Asks for the language's name and the translator's name, then writes into
  /// `LangFileName` the caption of every registered window, of each of its controls that
  /// has one, and each declared exception property. Existing entries are replaced in
  /// place, other entries of the file stay. Cancel in the first box ends the save with
  /// nothing written; Cancel in the second removes the Author entry.
  void SaveLang(const forms::Text& LangFileName);

  /// Applies `LangFileName` to every registered window and makes it the current
  /// language: captions are set where the file has a non-empty entry; every declared
  /// exception property is set, to "" where the file has none. A file that is missing
  /// or cannot be read changes nothing, not even the current language, and is reported
  /// to the runtime's LoadFailed.
  void LoadLang(const forms::Text& LangFileName);

  /// The translator named in `LangFileName` ("Author" of "General"); "" when none.
  forms::Text GetLangAuthor(const forms::Text& LangFileName);

  /// Adds to `ListToFill` (through its method AddItem) the files of the directory
  /// `LangDir` (relative to the program's directory, with a final "\"; "" for the
  /// program's directory itself) that match `LangExt`, in the file system's order: as
  /// full paths, or with `FullPath` false as `LangDir` followed by the file name, the
  /// form that LoadLang takes.
  void FillLangList(forms::Object& ListToFill, const forms::Text& LangDir = u"",
                    const forms::Text& LangExt = u"*.ini", bool FullPath = true);

  /// The free text `strVarName` of section "Strings" of the current language; "" when none.
  forms::Text LoadString(const forms::Text& strVarName);

  /// The free text `strVarName` of the current language as a message in ICU's
  /// MessageFormat syntax, with `arguments` put in (by name, or by number as "0", "1")
  /// and plurals chosen by the rules of the language's Locale entry in "General", or,
  /// where the file has none, of the language its name says (Russian.lng: ru; see
  /// messages::LanguageTagOfFileName). A text that is no valid message is returned as
  /// it stands; "" when there is none.
  forms::Text FormatString(const forms::Text& strVarName,
                           const messages::MessageArguments& arguments);

  /// Removes `old_form`, every registration of it: no later call touches it, and a
  /// call that is running (the window deleted from a slot) touches it no more. A window
  /// that is not registered is passed over.
  void RemoveForm(forms::Form& old_form);

  /// Declares that the property `ExObjProp` (exText or exToolTipText) of every control
  /// called `ExObjName` (exact letter case) is translated, under the key made of the
  /// name and `NumbOfProp` (the bare name for 0). Other codes are stored but do nothing.
  void AddException(const forms::Text& ExObjName, std::int32_t ExObjProp,
                    std::int32_t NumbOfProp = 0);

 private:
  friend std::vector<LangEntry> LangEntries(  // runtimelang/lang_entries.h
      clsLang& lang, const std::function<bool(forms::Form&)>& listed);
  friend forms::Text LangFileInUse(const clsLang& lang);

  void WriteIniValue(const forms::Text& file, const forms::Text& section, const forms::Text& key,
                     const forms::NullableText& value);
  forms::Text ReadIniValue(const forms::Text& file, const forms::Text& section,
                           const forms::Text& key);
  forms::Text AppRelativePath(const forms::Text& name);
  forms::Text ReadKey(const forms::Text& section, const forms::Text& key, const forms::Text& file);
  void WriteKey(const forms::Text& section, const forms::Text& key,
                const forms::NullableText& value, const forms::Text& file);
  bool HasCaption(forms::Object& object);

  class BatchScope;
  class PassScope;
  struct DeferredCall {
    bool save;  // SaveLang, else LoadLang
    forms::Text file;
  };
  void Run(DeferredCall call);
  void RunLoadLang(const forms::Text& LangFileName);
  void RunSaveLang(const forms::Text& LangFileName);
  /// The declared exceptions that translate a property, by control name, each name's
  /// in declaration order: one lookup per control instead of a scan of every exception.
  /// Built on first use after a declaration; a pass keeps the one it started with.
  std::shared_ptr<const ExceptionIndex> Exceptions();
  /// Calls visit(window, section, index, control, name, key, k) for each exception k of
  /// `exceptions` that names a control of the windows the captions' pass went over:
  /// window by window, control by control in collection order, and for one control in
  /// declaration order. `controls[i]` is the collection that window i returned to that
  /// pass, null when it was removed meanwhile.
  template <typename Visit>
  void VisitExceptions(const ExceptionIndex& exceptions,
                       const std::vector<forms::ControlCollection*>& controls, Visit visit);
  /// The claims of the registered windows' keys in `file` for a pass with `exceptions`.
  KeyClaims ClaimsOf(const ExceptionIndex& exceptions, const std::filesystem::path& file);
  /// The property that exception k translates: "Text" or "ToolTipText".
  forms::TextView ExceptionProperty(std::size_t k) const;
  /// Drops the windows that RemoveForm removed during a pass.
  void DropRemovedForms();

  std::vector<forms::Form*> myForms;  // null: removed while a pass ran, dropped after it
  std::int16_t myFormsCount = 0;
  std::vector<std::int32_t> myExcept;
  std::vector<forms::Text> myExceptObj;
  std::vector<std::int32_t> myExceptNum;
  forms::Object* myList = nullptr;
  forms::Text myLangFile;

  forms::Runtime& runtime_;
  BatchScope* batch_ = nullptr;                       // open during LoadLang and SaveLang
  std::shared_ptr<const ExceptionIndex> exceptions_;  // null until needed
  bool in_pass_ = false;                              // a LoadLang or SaveLang runs
  std::deque<DeferredCall> deferred_;                 // called while it ran
};

}  // namespace runtimelang::engine

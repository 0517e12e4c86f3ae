#pragma once
// The language engine. An application registers its windows with AddForm and
// declares exceptions (controls whose Text or ToolTipText is translated besides the
// captions) with AddException; then LoadLang applies a language file to every
// registered window, SaveLang writes a template of what they show, FillLangList lists
// the language files, GetLangAuthor and LoadString answer single entries.
//
// Language files are profile (INI) files named relative to the program's directory,
// with "\" between directories:
//
//   [General]             Language=<display name>, Author=<translator>
//   [<form name>]         Caption=<form caption>, <control name>=<control caption>,
//                         <control name><number>=<exception property>
//   [Strings]             <name>=<free text>, answered by LoadString
//
// No method returns a status. Errors are the forms runtime's (forms::RuntimeError): a
// property that a control lacks, or more than 32767 forms, controls or exceptions,
// raises one that reaches the caller with everything done before it left done.

#include <cstdint>
#include <memory>
#include <vector>

#include <runtimelang/export.h>
#include <runtimelang/form.h>
#include <runtimelang/runtime.h>

namespace runtimelang::engine {

class ExceptionIndex;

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
  /// place, other entries of the file stay. Cancel in a box removes that entry.
  void SaveLang(const forms::Text& LangFileName);

  /// Applies `LangFileName` to every registered window and makes it the current
  /// language: captions are set where the file has a non-empty entry; every declared
  /// exception property is set, to "" where the file has none.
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

  /// Declares that the property `ExObjProp` (exText or exToolTipText) of every control
  /// called `ExObjName` (exact letter case) is translated, under the key made of the
  /// name and `NumbOfProp` (the bare name for 0). Other codes are stored but do nothing.
  void AddException(const forms::Text& ExObjName, std::int32_t ExObjProp,
                    std::int32_t NumbOfProp = 0);

 private:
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
  /// The declared exceptions that translate a property, by control name, each name's
  /// in declaration order: one lookup per control instead of a scan of every exception.
  /// Built on first use after a declaration; a pass keeps the one it started with.
  std::shared_ptr<const ExceptionIndex> Exceptions();
  /// Calls visit(section, control, key, k) for each declared exception k that names a
  /// control of the windows the captions' pass went over: window by window, control by
  /// control in collection order, and for one control in declaration order.
  /// `controls[i]` is the collection that window i answered to that pass.
  template <typename Visit>
  void VisitExceptions(const std::vector<forms::ControlCollection*>& controls, Visit visit);

  std::vector<forms::Form*> myForms;
  std::int16_t myFormsCount = 0;
  std::vector<std::int32_t> myExcept;
  std::vector<forms::Text> myExceptObj;
  std::vector<std::int32_t> myExceptNum;
  forms::Object* myList = nullptr;
  forms::Text myLangFile;

  forms::Runtime& runtime_;
  BatchScope* batch_ = nullptr;                       // open during LoadLang and SaveLang
  std::shared_ptr<const ExceptionIndex> exceptions_;  // null until needed
};

}  // namespace runtimelang::engine

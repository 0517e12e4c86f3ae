#pragma once
// The services of the forms runtime that the engine and the windows use besides
// forms and controls: the modal input and message boxes, the program's directory
// and the directory listing, and reports of language files that could not be applied
// or written and of entries whose keys collide.

#include <runtimelang/directory_listing.h>
#include <runtimelang/export.h>
#include <runtimelang/forms_text.h>

namespace runtimelang::forms {

class RUNTIMELANG_EXPORT Runtime {
 public:
  virtual ~Runtime() = default;

  /// Modal input box with `prompt`, a title (the application's when none) and a default
  /// answer. Answers the typed text on OK, possibly empty, and the null text on Cancel.
  virtual NullableText InputBox(const Text& prompt, const NullableText& title = std::nullopt,
                                const NullableText& default_text = std::nullopt) = 0;

  /// Modal message box with `text`, an OK button only, the application's title, no icon.
  virtual void MsgBox(const Text& text) = 0;

  /// Full path of the directory of the program file, whatever the current directory.
  virtual Text AppPath() = 0;

  /// Directory listing. With a pattern (a path whose last part holds "*" and "?"),
  /// starts anew and answers the first matching ordinary file; without one, answers the
  /// next. Names come without their directory; the empty text when none is left.
  virtual Text Dir(const NullableText& pattern = std::nullopt) {
    return pattern ? listing_.First(*pattern) : listing_.Next();
  }

  /// Told that a language file could not be written, and why: the engine's calls
  /// report no failed write themselves. Does nothing unless a program wants to know.
  virtual void WriteFailed(const Text& /*file*/, const Text& /*reason*/) {}

  /// Told that a language file could not be applied (missing, unreadable, refused), and
  /// why; LoadLang then changes no window. Does nothing unless a program wants to know.
  virtual void LoadFailed(const Text& /*file*/, const Text& /*reason*/) {}

  /// Told that a control's entry in a language file would share its key with another
  /// control's (or the window's caption), and which: the control keeps its texts, and
  /// the entry is neither applied to it nor written from it. Does nothing unless a
  /// program wants to know.
  virtual void KeyCollided(const Text& /*file*/, const Text& /*reason*/) {}

 private:
  DirectoryListing listing_;
};

/// Full path of the directory of the running program file, without a final "/": what
/// AppPath answers unless a runtime is given another directory.
RUNTIMELANG_EXPORT Text ExecutableDirectory();

}  // namespace runtimelang::forms

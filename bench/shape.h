#pragma once
// The shape every case measures, so that engine and baselines work on the same files
// and entries: n captioned controls on forms of 100, every tenth a command button whose
// tooltip is an exception (key "<name>1"); the rest are labels. Two languages, A and B,
// whose texts differ in every entry, so that each switch changes every text. ASCII only:
// every peer reads the same files.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace runtimelang::bench {

/// The sizes every case runs at, up to the engine's limit (bench/CMakeLists.txt lists
/// them too, for the catalogues it makes).
inline constexpr int kSizes[] = {1000, 4000, 16000, 32767};

inline constexpr int kControlsPerForm = 100;
inline constexpr int kControlsPerException = 10;
inline constexpr int kToolTipNumber = 1;  // the exception's number: key "<name>1"

enum class Language { A, B };

/// How a file keys the tooltips: as the declared exceptions ("<name>1"), or as an adopted
/// Qt window keys them by itself ("<name>.ToolTip", after the control's caption).
enum class ToolTipKeys { Exception, Adopted };

inline Language Other(Language language) {
  return language == Language::A ? Language::B : Language::A;
}

/// One entry of a language file.
struct Entry {
  std::string section, key, value;
};

struct Shape {
  int n;  // captioned controls

  int Forms() const { return (n + kControlsPerForm - 1) / kControlsPerForm; }
  int FirstControl(int form) const { return form * kControlsPerForm; }
  int EndControl(int form) const { return std::min(n, FirstControl(form) + kControlsPerForm); }
  int Exceptions() const { return n / kControlsPerException; }
};

inline bool HasToolTip(int control) {
  return control % kControlsPerException == kControlsPerException - 1;
}

std::string FormName(int form);
std::string ControlName(int control);
std::string ToolTipKey(int control, ToolTipKeys keys = ToolTipKeys::Exception);
std::string FormCaption(Language language, int form);
std::string Caption(Language language, int control);
std::string ToolTip(Language language, int control);
std::string LanguageName(Language language);
std::string AuthorName(Language language);

/// Every entry the engine reads in a LoadLang and writes in a SaveLang, in the order a
/// template has them: [General], then per form its caption and controls' captions, then
/// the tooltips of its buttons (adopted: each control's tooltip after its caption).
std::vector<Entry> Entries(const Shape& shape, Language language,
                           ToolTipKeys keys = ToolTipKeys::Exception);

/// The free texts of a complete language file, after the forms' entries.
std::vector<Entry> Strings(Language language);

/// The entries as a language file: sections in order, CR LF line ends, no blank lines:
/// byte for byte what SaveLang writes into a new file.
std::string FileText(const std::vector<Entry>& entries);

}  // namespace runtimelang::bench

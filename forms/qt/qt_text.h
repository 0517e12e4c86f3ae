#pragma once
// The runtime's UTF-16 texts and Qt's strings, which are UTF-16 too: copies, no recoding.
// Not QString::fromUtf16, which takes a leading U+FEFF or U+FFFE for a byte-order mark:
// it drops the one and byte-swaps the whole text after the other.

#include <QString>

#include <runtimelang/forms_text.h>

namespace runtimelang::forms::qt {

inline QString ToQString(TextView text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline void AssignQString(Text& out, const QString& text) {
  out.assign(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

inline Text FromQString(const QString& text) {
  Text out;
  AssignQString(out, text);
  return out;
}

}  // namespace runtimelang::forms::qt

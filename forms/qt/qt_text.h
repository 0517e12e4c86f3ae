#pragma once
// The runtime's UTF-16 texts and Qt's strings, which are UTF-16 too: copies, no recoding.

#include <QString>

#include "forms/text.h"

namespace forms::qt {

inline QString ToQString(TextView text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline void AssignQString(Text& out, const QString& text) {
  out.assign(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

inline Text FromQString(const QString& text) {
  Text out;
  AssignQString(out, text);
  return out;
}

}  // namespace forms::qt

#pragma once
// What the two XML formats share: texts between std::u16string and Qt's strings, the
// characters XML 1.0 cannot hold as text, the writer's bytes handed to a sink as they
// are made, and the file read whole for Qt's reader.

#include <QBuffer>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profile/byte_sink.h"

namespace runtimelang::lngtool::exchange {

inline QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

/// Whether XML 1.0 holds the unit `c` of a text as character data: not the control
/// characters but tab and line breaks, no unpaired surrogate, not U+FFFE or U+FFFF.
/// `text` and `i` tell a surrogate's partner.
bool XmlHolds(std::u16string_view text, std::size_t i);

/// Writes `text` as character data, each carriage return as a character reference: a
/// reader turns the line breaks it finds as they stand into line feeds.
void WriteCharacters(QXmlStreamWriter& xml, std::u16string_view text);

/// A device that hands what Qt's XML writer writes on to a sink, piece by piece.
class SinkDevice final : public QIODevice {
 public:
  explicit SinkDevice(profile::ByteSink& sink);
  /// Whether every piece reached the sink.
  bool Succeeded() const { return succeeded_; }

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  profile::ByteSink& sink_;
  bool succeeded_ = true;
};

/// The text of the element the reader is at: its characters, with the text of the
/// elements inside it, and for each element inside it what `escape` returns (the
/// character an escape element such as <byte/> or <cp/> stands for, else nothing).
std::u16string ReadElementText(QXmlStreamReader& xml,
                               const std::function<std::u16string(QXmlStreamReader&)>& escape);

/// The bytes of the file at `path`; nullopt, with `error` saying why, when it cannot be read.
std::optional<std::string> ReadInput(const std::string& path, std::string& error);

/// Qt's reader over a file's bytes, which it takes a piece at a time rather than decode
/// whole into one string; the bytes must outlive it.
class BytesReader {
 public:
  explicit BytesReader(const std::string& bytes);
  QXmlStreamReader& xml() { return xml_; }

 private:
  QBuffer device_;
  QXmlStreamReader xml_;
};

/// "PATH:LINE: what the reader says", for a file the reader could not take.
std::string ReaderError(const std::string& path, const QXmlStreamReader& reader);

}  // namespace runtimelang::lngtool::exchange

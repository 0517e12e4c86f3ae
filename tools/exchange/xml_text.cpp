/*
 * Carries text between UTF-16 strings and Qt's XML streams, both ways. Going out, WriteCharacters
 * feeds the writer, whose bytes leave through SinkDevice. Coming in, ReadInput loads the file,
 * BytesReader parses those bytes in place and ReadElementText gathers one element's text;
 * ReaderError then words whatever stopped the parse.
 */
#include "tools/exchange/xml_text.h"

#include "profile/file_system.h"

namespace runtimelang::lngtool::exchange {

bool XmlHolds(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
  if (c == 0xFFFE || c == 0xFFFF) return false;
  // Each half of a pair looks for the other: in D83D DE00 both units pass, while D83D as the last
  // unit fails.
  if (c >= 0xD800 && c < 0xDC00)
    return i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
  if (c >= 0xDC00 && c < 0xE000) return i > 0 && text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00;
  return true;
}

void WriteCharacters(QXmlStreamWriter& xml, std::u16string_view text) {
  for (std::size_t cr = text.find(u'\r'); cr != std::u16string_view::npos; cr = text.find(u'\r')) {
    xml.writeCharacters(ToQString(text.substr(0, cr)));
    xml.writeEntityReference(QStringLiteral("#13"));
    text.remove_prefix(cr + 1);
  }
  xml.writeCharacters(ToQString(text));
}

SinkDevice::SinkDevice(profile::ByteSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }

qint64 SinkDevice::readData(char*, qint64) { return -1; }

qint64 SinkDevice::writeData(const char* data, qint64 size) {
  // Once one Append fails, the sink is not called again, so no later piece can land after a gap.
  succeeded_ = succeeded_ && sink_.Append(std::string_view(data, static_cast<std::size_t>(size)));
  return succeeded_ ? size : -1;
}

std::u16string ReadElementText(QXmlStreamReader& xml,
                               const std::function<std::u16string(QXmlStreamReader&)>& escape) {
  std::u16string text;
  // Depth 1 is the element already entered, so the loop ends on its own end tag and the caller
  // goes on with the next sibling. A parse error also ends it, with the text so far.
  for (int depth = 1; depth > 0 && !xml.atEnd();) {
    switch (xml.readNext()) {
      case QXmlStreamReader::Characters:
        text += FromQString(xml.text().toString());
        break;
      case QXmlStreamReader::StartElement:
        ++depth;
        // `escape` may only look at the element: if it consumed the end tag, depth would not come
        // back down.
        text += escape(xml);
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      default:
        break;
    }
  }
  return text;
}

std::optional<std::string> ReadInput(const std::string& path, std::string& error) {
  profile::Result<std::string> bytes = profile::ReadFileBytes(path);
  if (!bytes) {
    error = path + ": " + bytes.error().Message();
    return std::nullopt;
  }
  return std::move(*bytes);
}

BytesReader::BytesReader(const std::string& bytes) {
  device_.setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  device_.open(QIODevice::ReadOnly);
  xml_.setDevice(&device_);
}

std::string ReaderError(const std::string& path, const QXmlStreamReader& reader) {
  return path + ":" + std::to_string(reader.lineNumber()) + ": " +
         reader.errorString().toStdString();
}

}  // namespace runtimelang::lngtool::exchange

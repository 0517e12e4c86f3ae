// Qt's TS, as Linguist and lconvert read it: one <context> per section, named after it,
// one <message> per entry with the key as its disambiguating <comment>, the template's
// text as <source>, the translation as <translation> (type="unfinished" and empty when
// untranslated). Characters XML cannot hold are <byte value="x.."/>, as Qt's tools
// write them. Written and read with Qt's XML stream classes.

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>

#include "tools/exchange/format.h"
#include "tools/exchange/xml_text.h"

namespace runtimelang::lngtool::exchange {
namespace {

// Writes the text in runs between the characters XML cannot hold. For "a", U+0001, "b" it writes
// "a", then a byte element with the value "x1", then "b".
void WriteText(QXmlStreamWriter& xml, std::u16string_view text) {
  std::size_t run = 0;  // where the characters not yet written begin
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (XmlHolds(text, i)) continue;
    WriteCharacters(xml, text.substr(run, i - run));
    xml.writeEmptyElement("byte");
    xml.writeAttribute("value", "x" + QString::number(text[i], 16));
    run = i + 1;
  }
  // The run after the last such character, or the whole text when there was none.
  WriteCharacters(xml, text.substr(run));
}

void Indent(QXmlStreamWriter& xml, int depth) {
  // Written as plain characters between elements: depth 2 gives a line break and eight blanks.
  xml.writeCharacters("\n" + QString(depth * 4, u' '));
}

void WriteElement(QXmlStreamWriter& xml, int depth, const char* name, std::u16string_view text,
                  bool unfinished = false) {
  Indent(xml, depth);
  xml.writeStartElement(name);
  if (unfinished) xml.writeAttribute("type", "unfinished");
  // Follows the start tag with no indent, since blanks inside the element would become part of the
  // text.
  WriteText(xml, text);
  xml.writeEndElement();
}

// The error text stays unused: a character that XML cannot hold becomes a byte element, so no text
// has to be refused.
bool WriteTs(const Catalogue& catalogue, profile::ByteSink& sink, std::string&) {
  SinkDevice device(sink);
  QXmlStreamWriter xml(&device);
  xml.writeStartDocument();
  xml.writeCharacters("\n");
  xml.writeDTD("<!DOCTYPE TS>");
  xml.writeCharacters("\n");
  xml.writeStartElement("TS");
  xml.writeAttribute("version", "2.1");
  // Attributes have to come before any content of the element, and an unknown language is left out
  // rather than written empty.
  if (!catalogue.source_language_code.empty()) {
    xml.writeAttribute("sourcelanguage", QString::fromStdString(catalogue.source_language_code));
  }
  if (!catalogue.language_code.empty()) {
    xml.writeAttribute("language", QString::fromStdString(catalogue.language_code));
  }
  // Without a value until the first message, which keeps "no context open yet" apart from a
  // section named "".
  std::optional<std::u16string> section;
  catalogue.for_each_message([&](const Message& message) {
    // A context lasts while the section's name stays the same. Should a name come back after
    // another section, it gets a second context, which ReadTs reads like the first.
    if (!section || *section != message.section) {
      if (section) {
        Indent(xml, 0);
        xml.writeEndElement();
      }
      section = message.section;
      Indent(xml, 0);
      xml.writeStartElement("context");
      WriteElement(xml, 1, "name", message.section);
    }
    Indent(xml, 1);
    xml.writeStartElement("message");
    WriteElement(xml, 2, "source", message.source);
    WriteElement(xml, 2, "comment", message.key);
    if (!message.note.empty()) WriteElement(xml, 2, "extracomment", message.note);
    if (!message.comment.empty()) WriteElement(xml, 2, "translatorcomment", message.comment);
    // Marked unfinished by `translated` and not by the text being empty, and ReadMessage turns the
    // mark back into the same flag.
    WriteElement(xml, 2, "translation", message.translation, !message.translated);
    Indent(xml, 1);
    xml.writeEndElement();
    // Ends the walk once the sink has failed, as further messages would be made for nothing.
    return device.Succeeded();
  });
  // The last context is still open here, unless there was no message at all.
  if (section) {
    Indent(xml, 0);
    xml.writeEndElement();
  }
  Indent(xml, 0);
  xml.writeEndElement();
  xml.writeEndDocument();
  return device.Succeeded() && !xml.hasError();
}

// The text of the element the reader is at, with its <byte/> characters; other
// elements inside it give their text.
std::u16string ReadText(QXmlStreamReader& xml) {
  // The callback answers for each element found inside: one character for a byte element, nothing
  // for others.
  return ReadElementText(xml, [](QXmlStreamReader& inner) {
    std::u16string unit;
    if (inner.name() == u"byte") {
      const QString value = inner.attributes().value("value").toString();
      bool ok = false;
      // "x1f" is read as hexadecimal and gives 31; "31" without the x is read as decimal and gives
      // the same character.
      const uint code = value.startsWith(u'x') ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok);
      // One UTF-16 unit at most, so a larger value or one that is no number adds nothing.
      if (ok && code <= 0xFFFF) unit += static_cast<char16_t>(code);
    }
    return unit;
  });
}

// Expects the reader at the start of a message element and leaves it at that element's end, where
// the caller's loop goes on.
ImportedMessage ReadMessage(QXmlStreamReader& xml, const std::u16string& section) {
  ImportedMessage message;
  std::u16string key;
  bool done = true;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"source") {
      message.source = ReadText(xml);
    } else if (xml.name() == u"comment") {
      key = ReadText(xml);
    } else if (xml.name() == u"translatorcomment") {
      message.comment = ReadText(xml);
    } else if (xml.name() == u"translation") {
      const auto type = xml.attributes().value("type");
      // Read before ReadText moves the reader off the start tag. A type other than "finished",
      // such as "unfinished" or "obsolete", makes the message untranslated, though its text is
      // kept.
      done = type.isEmpty() || type == u"finished";
      message.translation = ReadText(xml);
    } else {
      // Without the skip, the next step would go down into this element and take its children for
      // the message's.
      xml.skipCurrentElement();
    }
  }
  // Made after the loop, as the key may come anywhere among the message's children.
  message.context = ContextOf(section, key);
  message.translated = done && !message.translation.empty();
  return message;
}

std::string ReadTs(const std::string& path, const ImportedVisit& visit) {
  std::string error;
  const std::optional<std::string> bytes = ReadInput(path, error);
  if (!bytes) return error;
  BytesReader reader(*bytes);
  QXmlStreamReader& xml = reader.xml();
  if (!xml.readNextStartElement() || xml.name() != u"TS") {
    // A file that is not well-formed gets the reader's own error; well-formed XML with another
    // root gets the plain answer.
    return xml.hasError() ? ReaderError(path, xml) : path + ": not a TS file";
  }
  while (xml.readNextStartElement()) {
    if (xml.name() != u"context") {
      xml.skipCurrentElement();
      continue;
    }
    std::u16string section;
    while (xml.readNextStartElement()) {
      if (xml.name() == u"name") {
        // Messages take the name read so far, so it has to stand before them in its context, as
        // WriteTs puts it.
        section = ReadText(xml);
      } else if (xml.name() == u"message" && xml.attributes().value("numerus") != u"yes") {
        // Messages with numerus="yes" hold several plural forms instead of one text, so they are
        // passed over below.
        visit(ReadMessage(xml, section));
      } else {
        xml.skipCurrentElement();
      }
    }
  }
  // readNextStartElement answers false at an element's end and at an error alike, so only this
  // check tells a whole file from a broken one.
  return xml.hasError() ? ReaderError(path, xml) : "";
}

}  // namespace

const Format kTsFormat = {"ts", "TS", WriteTs, ReadTs};

}  // namespace runtimelang::lngtool::exchange

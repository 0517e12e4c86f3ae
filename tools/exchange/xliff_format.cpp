// XLIFF 2.0: one <group> per section and one <unit> per entry, each named exactly by
// its name attribute (ids are NMTOKENs, which names need not be), one <segment> with
// the template's text as <source> and the translation as <target>, state "initial"
// (and no target) when untranslated. Characters XML cannot hold are <cp hex="..."/>.
// Written and read with Qt's XML stream classes.

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "tools/exchange/format.h"
#include "tools/exchange/xml_text.h"

namespace runtimelang::lngtool::exchange {
namespace {

constexpr char kNamespace[] = "urn:oasis:names:tc:xliff:document:2.0";

// The ids given in one group (or among the groups). Names are unique there, as only the
// first entry of a name is read and so exported: a name can clash only with an id made
// for another, `prefix` and a number, so only ids of that form are kept.
struct Ids {
  const char* prefix;
  std::size_t given = 0;
  std::set<QString> made_form;
};

// An id for `name` that XML's NMTOKEN holds and that is unique among `ids`: the name
// itself where it can be, else the prefix and a number.
QString IdFor(std::u16string_view name, Ids& ids) {
  QString id = ToQString(name);
  const bool token = !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) {
    return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':';
  });
  for (std::size_t n = ids.given + 1; !token || ids.made_form.contains(id); ++n) {
    id = ids.prefix + QString::number(n);
    if (!ids.made_form.contains(id)) break;
  }
  ++ids.given;
  const QStringView number = QStringView(id).mid(static_cast<qsizetype>(std::strlen(ids.prefix)));
  if (id.startsWith(QLatin1String(ids.prefix)) && !number.isEmpty() &&
      std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
    ids.made_form.insert(id);
  }
  return id;
}

// Whether a reader that may fold blanks would change `text`.
bool NeedsPreserve(std::u16string_view text) {
  if (text.empty()) return false;
  if (text.front() == u' ' || text.back() == u' ') return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r') return true;
    if (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ') return true;
  }
  return false;
}

void Indent(QXmlStreamWriter& xml, int depth) {
  xml.writeCharacters("\n" + QString(depth * 2, u' '));
}

void WriteText(QXmlStreamWriter& xml, int depth, const char* name, std::u16string_view text,
               const char* category = nullptr) {
  Indent(xml, depth);
  xml.writeStartElement(name);
  if (category != nullptr) xml.writeAttribute("category", category);
  if (NeedsPreserve(text)) xml.writeAttribute("xml:space", "preserve");
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (XmlHolds(text, i)) continue;
    WriteCharacters(xml, text.substr(run, i - run));
    xml.writeEmptyElement("cp");
    xml.writeAttribute("hex", QString::number(text[i], 16).rightJustified(4, u'0').toUpper());
    run = i + 1;
  }
  WriteCharacters(xml, text.substr(run));
  xml.writeEndElement();
}

void WriteNotes(QXmlStreamWriter& xml, int depth, const Message& message) {
  if (message.comment.empty() && message.note.empty()) return;
  Indent(xml, depth);
  xml.writeStartElement("notes");
  for (const auto& [category, text] :
       {std::pair("translator", &message.comment), std::pair("developer", &message.note)}) {
    if (!text->empty()) WriteText(xml, depth + 1, "note", *text, category);
  }
  Indent(xml, depth);
  xml.writeEndElement();
}

bool WriteXliff(const Catalogue& catalogue, profile::ByteSink& sink, std::string&) {
  SinkDevice device(sink);
  QXmlStreamWriter xml(&device);
  xml.writeStartDocument();
  Indent(xml, 0);
  xml.writeDefaultNamespace(kNamespace);
  xml.writeStartElement(kNamespace, "xliff");
  xml.writeAttribute("version", "2.0");
  // A language tag has "-" where locale names have "_"; "und" (undetermined) is the
  // tag of a template that names its language only by name.
  const QString source = QString::fromStdString(catalogue.source_language_code).replace(u'_', u'-');
  xml.writeAttribute("srcLang", source.isEmpty() ? "und" : source);
  if (!catalogue.language_code.empty()) {
    xml.writeAttribute("trgLang",
                       QString::fromStdString(catalogue.language_code).replace(u'_', u'-'));
  }
  Indent(xml, 1);
  xml.writeStartElement("file");
  xml.writeAttribute("id", "f1");
  xml.writeAttribute("original", QString::fromStdString(catalogue.translation_name));
  Ids group_ids{"s"};
  Ids unit_ids{"u"};
  std::optional<std::u16string> section;
  catalogue.for_each_message([&](const Message& message) {
    if (!section || *section != message.section) {
      if (section) {
        Indent(xml, 2);
        xml.writeEndElement();
      }
      section = message.section;
      unit_ids = Ids{"u"};
      Indent(xml, 2);
      xml.writeStartElement("group");
      xml.writeAttribute("id", IdFor(message.section, group_ids));
      xml.writeAttribute("name", ToQString(message.section));
    }
    Indent(xml, 3);
    xml.writeStartElement("unit");
    xml.writeAttribute("id", IdFor(message.key, unit_ids));
    xml.writeAttribute("name", ToQString(message.key));
    WriteNotes(xml, 4, message);
    Indent(xml, 4);
    xml.writeStartElement("segment");
    xml.writeAttribute("state", message.translated ? "translated" : "initial");
    WriteText(xml, 5, "source", message.source);
    if (message.translated) WriteText(xml, 5, "target", message.translation);
    Indent(xml, 4);
    xml.writeEndElement();
    Indent(xml, 3);
    xml.writeEndElement();
    return device.Succeeded();
  });
  if (section) {
    Indent(xml, 2);
    xml.writeEndElement();
  }
  Indent(xml, 1);
  xml.writeEndElement();
  Indent(xml, 0);
  xml.writeEndElement();
  xml.writeEndDocument();
  return device.Succeeded() && !xml.hasError();
}

// The text of the element the reader is at: its characters, a <cp/>'s character, and
// the text of the marks and paired codes a tool may have put around parts of it.
std::u16string ReadText(QXmlStreamReader& xml) {
  return ReadElementText(xml, [](QXmlStreamReader& inner) {
    std::u16string character;
    if (inner.name() == u"cp") {
      bool ok = false;
      const uint c = inner.attributes().value("hex").toUInt(&ok, 16);
      if (ok && c <= 0x10FFFF) {
        const char32_t code = c;
        character = FromQString(QString::fromUcs4(&code, 1));
      }
    }
    return character;
  });
}

void ReadUnit(QXmlStreamReader& xml, const std::u16string& section, const ImportedVisit& visit) {
  const auto attributes = xml.attributes();
  const QString name = attributes.hasAttribute("name") ? attributes.value("name").toString()
                                                       : attributes.value("id").toString();
  ImportedMessage message;
  message.context = ContextOf(section, FromQString(name));
  bool done = false, has_target = false;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"notes") {
      while (xml.readNextStartElement()) {
        if (xml.name() == u"note" && xml.attributes().value("category") == u"translator") {
          message.comment = ReadText(xml);
        } else {
          xml.skipCurrentElement();
        }
      }
      continue;
    }
    if (xml.name() != u"segment") {
      xml.skipCurrentElement();
      continue;
    }
    const auto state = xml.attributes().value("state");
    done = !state.isEmpty() && state != u"initial";
    while (xml.readNextStartElement()) {
      if (xml.name() == u"source") {
        message.source += ReadText(xml);
      } else if (xml.name() == u"target") {
        message.translation += ReadText(xml);
        has_target = true;
      } else {
        xml.skipCurrentElement();
      }
    }
  }
  message.translated = done && has_target && !message.translation.empty();
  visit(message);
}

void ReadGroup(QXmlStreamReader& xml, const ImportedVisit& visit) {
  const auto attributes = xml.attributes();
  const std::u16string section =
      FromQString(attributes.hasAttribute("name") ? attributes.value("name").toString()
                                                  : attributes.value("id").toString());
  while (xml.readNextStartElement()) {
    if (xml.name() == u"unit") {
      ReadUnit(xml, section, visit);
    } else {
      xml.skipCurrentElement();
    }
  }
}

std::string ReadXliff(const std::string& path, const ImportedVisit& visit) {
  std::string error;
  const std::optional<std::string> bytes = ReadInput(path, error);
  if (!bytes) return error;
  BytesReader reader(*bytes);
  QXmlStreamReader& xml = reader.xml();
  if (!xml.readNextStartElement() || xml.name() != u"xliff" ||
      xml.attributes().value("version") != u"2.0") {
    return xml.hasError() ? ReaderError(path, xml) : path + ": not an XLIFF 2.0 file";
  }
  while (xml.readNextStartElement()) {
    if (xml.name() != u"file") {
      xml.skipCurrentElement();
      continue;
    }
    while (xml.readNextStartElement()) {
      if (xml.name() == u"group") {
        ReadGroup(xml, visit);
      } else {
        xml.skipCurrentElement();  // a unit outside any group belongs to no section
      }
    }
  }
  return xml.hasError() ? ReaderError(path, xml) : "";
}

}  // namespace

const Format kXliffFormat = {"xliff", "XLIFF", WriteXliff, ReadXliff};

}  // namespace runtimelang::lngtool::exchange

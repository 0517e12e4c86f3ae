#include "forms/qt/ui_untranslated.h"

#include <QXmlStreamReader>

#include "forms/qt/qt_text.h"
#include "forms/qt/widget_properties.h"

namespace runtimelang::forms::qt {
namespace {

// The key word of a widget's or action's property of a .ui file; empty for its caption.
QString WordOf(const QString& widget_class, const QString& property, bool is_action) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"toolTip", "ToolTip"},
      {"statusTip", "StatusTip"},
      {"whatsThis", "WhatsThis"},
      {"accessibleName", "AccessibleName"},
      {"accessibleDescription", "AccessibleDescription"},
      {"placeholderText", "Placeholder"},
      {"inputMask", "InputMask"},
      {"prefix", "Prefix"},
      {"suffix", "Suffix"},
      {"specialValueText", "SpecialValue"},
      {"displayFormat", "DisplayFormat"},
      {"format", "Format"},
      {"subTitle", "SubTitle"},
      {"iconText", "IconText"},
      {"shortcut", "Shortcut"},
      {"plainText", "Text"},
      {"html", "Text"},
  };
  for (const auto& [name, word] : kWords) {
    if (property == QLatin1String(name)) return QString::fromLatin1(word);
  }
  if (property == QLatin1String("text")) {
    return !is_action && widget_class == QLatin1String("QLineEdit") ? QStringLiteral("Text")
                                                                    : QString();
  }
  if (property == QLatin1String("title")) {
    return widget_class == QLatin1String("QWizardPage") ? QStringLiteral("Title") : QString();
  }
  if (property == QLatin1String("windowTitle")) {
    return widget_class == QLatin1String("QDockWidget") ? QString() : QStringLiteral("WindowTitle");
  }
  return QStringLiteral("Property.") + property;
}

QString ItemWordOf(const QString& property) {
  if (property == QLatin1String("text")) return QString();
  if (property == QLatin1String("toolTip")) return QStringLiteral("ToolTip");
  if (property == QLatin1String("statusTip")) return QStringLiteral("StatusTip");
  if (property == QLatin1String("whatsThis")) return QStringLiteral("WhatsThis");
  return QStringLiteral("-");  // none of the item strings that are entries
}

QString PageWordOf(const QString& container_class, const QString& attribute) {
  const bool tabs = container_class == QLatin1String("QTabWidget");
  if (attribute == QLatin1String(tabs ? "title" : "label")) return QString();
  if (attribute == QLatin1String("toolTip")) {
    return QString::fromLatin1(tabs ? "TabToolTip" : "ItemToolTip");
  }
  if (tabs && attribute == QLatin1String("whatsThis")) return QStringLiteral("TabWhatsThis");
  return QStringLiteral("-");
}

// One open <widget> or <action>, and the items counted in it so far.
struct Holder {
  QString name;
  QString widget_class;
  bool is_action = false;
  int items = 0;
  int columns = 0;
  int rows = 0;
};

// One open <item>, <column> or <row>: its key part and the columns of a tree item.
struct ItemLevel {
  QString place;  // "Item.2", "Header.0", "Item.0-1" before the column
  bool tree_item = false;
  int column = -1;
  int children = 0;
  std::vector<int> path;
};

}  // namespace

std::optional<std::vector<Text>> UntranslatedKeys(QIODevice& ui) {
  QXmlStreamReader xml(&ui);
  std::vector<Holder> holders;
  std::vector<ItemLevel> items;
  std::vector<QString> open;  // the names of the open elements
  QString property;           // the open <property>'s or <attribute>'s name
  bool in_attribute = false;
  std::vector<Text> keys;
  const auto add = [&](const QString& word) {
    if (holders.empty() || holders.back().name.isEmpty() || word == QLatin1String("-")) return;
    Text key;
    AppendObjectKey(key, holders.back().name);
    if (!word.isEmpty()) key += u'.' + FromQString(word);
    keys.push_back(std::move(key));
  };
  bool seen_ui = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = xml.name();
      const QString parent = open.empty() ? QString() : open.back();
      open.push_back(name.toString());
      const auto attribute = [&](const char* a) {
        return xml.attributes().value(QLatin1String(a)).toString();
      };
      if (name == u"ui") seen_ui = true;
      if (name == u"widget" || name == u"action") {
        Holder holder{attribute("name"), attribute("class"), name == u"action"};
        holders.push_back(holder);
        items.clear();
      } else if ((name == u"item" || name == u"column" || name == u"row") && !holders.empty() &&
                 (parent == QLatin1String("widget") || parent == QLatin1String("item"))) {
        Holder& holder = holders.back();
        ItemLevel level;
        if (holder.widget_class == QLatin1String("QTableWidget")) {
          if (name == u"column") level.place = QStringLiteral("Header.%1").arg(holder.columns++);
          if (name == u"row") level.place = QStringLiteral("RowHeader.%1").arg(holder.rows++);
          if (name == u"item") {
            level.place = QStringLiteral("Item.%1.%2").arg(attribute("row"), attribute("column"));
          }
        } else if (holder.widget_class == QLatin1String("QTreeWidget")) {
          if (name == u"column") {
            level.place = QStringLiteral("Header.%1").arg(holder.columns++);
          } else {
            level.tree_item = true;
            ItemLevel* parent_item =
                !items.empty() && items.back().tree_item ? &items.back() : nullptr;
            if (parent_item != nullptr) level.path = parent_item->path;
            level.path.push_back(parent_item != nullptr ? parent_item->children++ : holder.items++);
          }
        } else {
          level.place = QStringLiteral("Item.%1").arg(holder.items++);
        }
        items.push_back(std::move(level));
      } else if (name == u"property" || name == u"attribute") {
        property = attribute("name");
        in_attribute = name == u"attribute";
      } else if (name == u"string" && !holders.empty() &&
                 attribute("notr") == QLatin1String("true") &&
                 (parent == QLatin1String("property") || parent == QLatin1String("attribute"))) {
        const Holder& holder = holders.back();
        if (!items.empty()) {
          ItemLevel& level = items.back();
          QString place = level.place;
          if (level.tree_item) {
            QStringList path;
            for (int at : level.path) path << QString::number(at);
            place = QStringLiteral("Item.") + path.join(u'-') + u'.' +
                    QString::number(level.column < 0 ? 0 : level.column);
          }
          const QString word = ItemWordOf(property);
          if (word != QLatin1String("-")) add(word.isEmpty() ? place : place + u'.' + word);
        } else if (in_attribute) {
          // A page's attribute: of the page, inside the container two levels up.
          const QString container =
              holders.size() >= 2 ? holders[holders.size() - 2].widget_class : QString();
          add(PageWordOf(container, property));
        } else {
          add(WordOf(holder.widget_class, property, holder.is_action));
        }
      }
      // A tree item's column: each "text" property opens the next one.
      if (name == u"property" && !items.empty() && items.back().tree_item &&
          property == QLatin1String("text")) {
        ++items.back().column;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      const QStringView name = xml.name();
      if (name == u"widget" || name == u"action") {
        if (!holders.empty()) holders.pop_back();
        items.clear();
      } else if ((name == u"item" || name == u"column" || name == u"row") && !items.empty() &&
                 open.size() >= 2 &&
                 (open[open.size() - 2] == QLatin1String("widget") ||
                  open[open.size() - 2] == QLatin1String("item"))) {
        items.pop_back();
      }
      if (!open.empty()) open.pop_back();
    }
  }
  if (xml.hasError() || !seen_ui) return std::nullopt;
  return keys;
}

}  // namespace runtimelang::forms::qt

#include "forms/qt/ui_untranslated.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <utility>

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
      {"currentText", "Text"},  // of an editable combo box
      {"description", "Description"},
      {"emptyLabel", "EmptyLabel"},
      {"documentTitle", "DocumentTitle"},
      {"windowIconText", "WindowIconText"},
      {"keySequence", "Shortcut"},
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

// The role of an item's string; nullopt for none of the item strings that are entries.
std::optional<Role> ItemRoleOf(const QString& property) {
  if (property == QLatin1String("text")) return Role::Caption;
  if (property == QLatin1String("toolTip")) return Role::ToolTip;
  if (property == QLatin1String("statusTip")) return Role::StatusTip;
  if (property == QLatin1String("whatsThis")) return Role::WhatsThis;
  return std::nullopt;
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

// The texts and notr strings of one item of a form, by column (a table's row is one item).
struct ParsedItem {
  std::vector<std::optional<QString>> texts;
  std::vector<bool> notr;  // of each text
  std::vector<std::pair<int, Role>> kept;
};

// One open <widget> or <action>, and the items counted in it so far.
struct Holder {
  QString name;
  QString widget_class;
  bool is_action = false;
  int items = 0;
  int columns = 0;
  int rows = 0;
  std::map<std::vector<int>, ParsedItem> parsed;  // by the item's place in the form
};

// One open <item>, <column> or <row>: its key part and the columns of a tree item.
struct ItemLevel {
  QString place;  // "Item.2", "Header.0", "Item.0-1" before the column
  bool tree_item = false;
  int column = -1;
  int children = 0;
  std::vector<int> path;
  std::vector<int> id;  // the item's place among the parsed ones; empty for a header
  int id_column = 0;    // of a table's item
};

// The texts of an item to be translated, which the program leaves as the form has them
// until the first load; none for an item whose texts are all notr.
std::vector<std::optional<QString>> TranslatedTexts(const ParsedItem& item) {
  std::vector<std::optional<QString>> texts = item.texts;
  bool any = false;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    if (item.notr[c]) {
      texts[c].reset();
    } else {
      any = any || texts[c].has_value();
    }
  }
  return any ? texts : std::vector<std::optional<QString>>();
}

// The notr strings of the items of a list, tree or table widget, each with the texts of
// its item and of the item's ancestors.
void AddItems(const Holder& holder, std::vector<UntranslatedItem>& out) {
  const bool list = holder.widget_class != QLatin1String("QTableWidget") &&
                    holder.widget_class != QLatin1String("QTreeWidget");
  for (const auto& [id, item] : holder.parsed) {
    if (item.kept.empty()) continue;
    std::vector<UntranslatedItem::Level> levels;
    for (std::size_t depth = 1; depth <= id.size(); ++depth) {
      const std::vector<int> place(id.begin(), id.begin() + static_cast<std::ptrdiff_t>(depth));
      const auto found = holder.parsed.find(place);
      UntranslatedItem::Level level;
      if (found != holder.parsed.end()) {
        using Texts = std::vector<std::optional<QString>>;
        for (Texts (*texts_of)(const ParsedItem&) :
             {+[](const ParsedItem& parsed) { return parsed.texts; }, &TranslatedTexts}) {
          const Texts texts = texts_of(found->second);
          if (texts.empty() || (!level.ways.empty() && level.ways.front().texts == texts)) continue;
          int alike = 0;
          for (const auto& [other, other_item] : holder.parsed) {
            if (other.size() == depth && other < place &&
                std::equal(place.begin(), place.end() - 1, other.begin()) &&
                texts_of(other_item) == texts) {
              ++alike;
            }
          }
          level.ways.push_back({texts, alike});
        }
      }
      levels.push_back(std::move(level));
    }
    for (const auto& [column, role] : item.kept) {
      out.push_back({holder.name, role, list ? -1 : column, levels});
    }
  }
}

}  // namespace

std::optional<UntranslatedStrings> UntranslatedKeys(QIODevice& ui) {
  QXmlStreamReader xml(&ui);
  std::vector<Holder> holders;
  std::vector<ItemLevel> items;
  std::vector<QString> open;  // the names of the open elements
  QString property;           // the open <property>'s or <attribute>'s name
  bool in_attribute = false;
  UntranslatedStrings strings;
  std::vector<Text>& keys = strings.keys;
  std::optional<QString>* item_text = nullptr;  // the open <string> of an item's text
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
            level.id = {attribute("row").toInt()};
            level.id_column = attribute("column").toInt();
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
            level.id = level.path;
          }
        } else {
          level.id = {holder.items};
          level.place = QStringLiteral("Item.%1").arg(holder.items++);
        }
        items.push_back(std::move(level));
      } else if (name == u"property" || name == u"attribute") {
        property = attribute("name");
        in_attribute = name == u"attribute";
      } else if (name == u"string" && !holders.empty() && !items.empty() &&
                 !items.back().id.empty() && parent == QLatin1String("property")) {
        // Any string of an item: its texts tell it apart in a view that sorts itself.
        const ItemLevel& level = items.back();
        const int column = level.tree_item ? std::max(level.column, 0) : level.id_column;
        ParsedItem& parsed = holders.back().parsed[level.id];
        const bool notr = attribute("notr") == QLatin1String("true");
        const std::optional<Role> role = ItemRoleOf(property);
        if (role == Role::Caption) {
          const auto size = static_cast<std::size_t>(column) + 1;
          if (parsed.texts.size() < size) parsed.texts.resize(size);
          if (parsed.notr.size() < size) parsed.notr.resize(size);
          parsed.notr[static_cast<std::size_t>(column)] = notr;
          item_text = &parsed.texts[static_cast<std::size_t>(column)];
          item_text->emplace();
        }
        if (notr && role) parsed.kept.emplace_back(column, *role);
      }
      if (name == u"string" && !holders.empty() && attribute("notr") == QLatin1String("true") &&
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
    } else if (token == QXmlStreamReader::Characters && item_text != nullptr) {
      item_text->value() += xml.text();
    } else if (token == QXmlStreamReader::EndElement) {
      const QStringView name = xml.name();
      if (name == u"string") item_text = nullptr;
      if (name == u"widget" || name == u"action") {
        if (!holders.empty()) {
          AddItems(holders.back(), strings.items);
          holders.pop_back();
        }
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
  return strings;
}

}  // namespace runtimelang::forms::qt

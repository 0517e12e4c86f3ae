#pragma once
// The strings a Designer form marks notr="true", as the keys an adopted window gives them.

#include <QIODevice>
#include <QString>
#include <optional>
#include <vector>

#include "forms/qt/widget_properties.h"
#include <runtimelang/forms_text.h>

namespace runtimelang::forms::qt {

/// A notr string of an item of a list, tree or table widget, told apart by the texts the
/// form gives its item: a view that sorts itself holds its items in another order than
/// the form's by the end of setupUi.
struct UntranslatedItem {
  /// Texts an item of a view must show to be the form's, by column (nullopt where any
  /// will do), and how many siblings before it in the form show the same.
  struct Match {
    std::vector<std::optional<QString>> texts;
    int alike_before = 0;
  };
  /// The item or one of its ancestors (a table's row is one level): found by all its
  /// texts, else by those to be translated, since the program may fill in notr ones.
  struct Level {
    std::vector<Match> ways;
  };
  QString view;               // the widget's object name
  Role role = Role::Caption;  // Caption for the item's text, else its tip
  int column = -1;            // of a tree's or table's item; -1 for a list's
  std::vector<Level> levels;  // the outermost first
};

struct UntranslatedStrings {
  std::vector<Text> keys;  // as the objects' keys in the form's order go
  std::vector<UntranslatedItem> items;
};

/// The strings the .ui form in `ui` marks notr="true"; nullopt when it is not a
/// well-formed form.
std::optional<UntranslatedStrings> UntranslatedKeys(QIODevice& ui);

}  // namespace runtimelang::forms::qt

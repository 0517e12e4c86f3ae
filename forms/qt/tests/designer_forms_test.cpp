// Designer forms compiled by uic, adopted as they are. Qt's own switch is the reference:
// a translator on retranslateUi shows what a change of language must change. The
// engine's template, bracketed the same way and loaded, must leave every window exactly
// as retranslateUi leaves it; the template loaded as it is must change nothing.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMetaProperty>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTranslator>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "forms/testing/memory_runtime.h"
#include "testing/scratch_directory.h"
#include "text/utf8.h"
#include "ui_data_form.h"
#include "ui_import_wizard.h"
#include "ui_main_window.h"
#include "ui_settings_dialog.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {
namespace {

// The shortcuts of the forms: a translation gives them another key, as a text in
// brackets is no key sequence. An action's shortcuts stand in one text, "Ctrl+S; F12".
const std::set<std::string> kShortcuts = {"Esc", "Ctrl+O", "Ctrl+S", "Ctrl+Q", "F12"};

std::string Bracketed(const std::string& text) {
  if (kShortcuts.count(text) != 0) return "Shift+" + text;
  if (const auto split = text.find("; "); split != std::string::npos) {
    const std::string first = text.substr(0, split), rest = text.substr(split + 2);
    if (kShortcuts.count(first) != 0) return Bracketed(first) + "; " + Bracketed(rest);
  }
  return "[" + text + "]";
}

// Qt's switch: every string retranslateUi asks for comes back bracketed.
class BracketingTranslator final : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    if (source == nullptr || *source == '\0') return QString();
    return QString::fromStdString(Bracketed(source));
  }
  bool isEmpty() const override { return false; }
};

// Every string a window shows, by a path of object names (or class and position): every
// QString and key-sequence property of every object, dynamic ones included, and the
// texts of items, tabs and tool box pages. Read through Qt alone, not through the
// library's mapping.
using Snapshot = std::map<std::string, std::string>;

std::string PathOf(const QObject& object, const QObject& window) {
  if (&object == &window) return "window";
  const QObject* parent = object.parent();
  std::string step = object.objectName().toStdString();
  if (step.empty()) {
    step = std::string(object.metaObject()->className()) + "#" +
           std::to_string(parent == nullptr ? 0 : parent->children().indexOf(&object));
  }
  return parent == nullptr ? step : PathOf(*parent, window) + "/" + step;
}

void AddItemData(Snapshot& shot, const std::string& at, const QAbstractItemModel& model,
                 const QModelIndex& parent) {
  const int roles[] = {Qt::DisplayRole, Qt::ToolTipRole, Qt::StatusTipRole, Qt::WhatsThisRole};
  for (int r = 0; r < model.rowCount(parent); ++r) {
    for (int c = 0; c < model.columnCount(parent); ++c) {
      const QModelIndex index = model.index(r, c, parent);
      for (int role : roles) {
        shot[at + "/" + std::to_string(r) + "," + std::to_string(c) + "@" + std::to_string(role)] =
            model.data(index, role).toString().toStdString();
      }
      if (c == 0) AddItemData(shot, at + "/" + std::to_string(r), model, index);
    }
  }
  for (int c = 0; c < model.columnCount(parent) && !parent.isValid(); ++c) {
    for (int role : roles) {
      shot[at + "/header" + std::to_string(c) + "@" + std::to_string(role)] =
          model.headerData(c, Qt::Horizontal, role).toString().toStdString();
    }
  }
  for (int r = 0; r < model.rowCount(parent) && !parent.isValid(); ++r) {
    shot[at + "/row" + std::to_string(r)] =
        model.headerData(r, Qt::Vertical, Qt::DisplayRole).toString().toStdString();
  }
}

Snapshot SnapshotOf(QWidget& window) {
  Snapshot shot;
  // Reading some properties makes or deletes parts of Qt's own. The objects of a text
  // document hold no text of the window's and come and go as it is edited.
  std::vector<QPointer<QObject>> objects = {&window};
  for (QObject* child : window.findChildren<QObject*>()) {
    if (child->isWidgetType() || qobject_cast<QAction*>(child) != nullptr) {
      objects.emplace_back(child);
    }
  }
  for (const QPointer<QObject>& object : objects) {
    if (object.isNull()) continue;
    const std::string at = PathOf(*object, window);
    const QMetaObject& meta = *object->metaObject();
    for (int i = 0; i < meta.propertyCount(); ++i) {
      const QMetaProperty property = meta.property(i);
      const QVariant value = property.read(object);
      if (value.typeId() == QMetaType::QKeySequence) {
        shot[at + "." + property.name()] =
            value.value<QKeySequence>().toString(QKeySequence::PortableText).toStdString();
      } else if (value.typeId() == QMetaType::QString) {
        shot[at + "." + property.name()] = value.toString().toStdString();
      }
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
      shot[at + ".shortcuts"] =
          QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText).toStdString();
    }
    for (const QByteArray& name : object->dynamicPropertyNames()) {
      shot[at + "." + name.toStdString()] =
          object->property(name.constData()).toString().toStdString();
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
      for (int t = 0; t < tabs->count(); ++t) {
        const std::string tab = at + "/tab" + std::to_string(t);
        shot[tab] = tabs->tabText(t).toStdString();
        shot[tab + ".toolTip"] = tabs->tabToolTip(t).toStdString();
        shot[tab + ".whatsThis"] = tabs->tabWhatsThis(t).toStdString();
      }
    }
    if (auto* box = qobject_cast<QToolBox*>(object)) {
      for (int t = 0; t < box->count(); ++t) {
        shot[at + "/item" + std::to_string(t)] = box->itemText(t).toStdString();
        shot[at + "/item" + std::to_string(t) + ".toolTip"] = box->itemToolTip(t).toStdString();
      }
    }
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
      AddItemData(shot, at, *combo->model(), QModelIndex());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(object)) {
      if (view->model() != nullptr) AddItemData(shot, at, *view->model(), QModelIndex());
    }
  }
  return shot;
}

// The keys of `a` whose strings differ in `b`.
std::set<std::string> Differences(const Snapshot& a, const Snapshot& b) {
  std::set<std::string> keys;
  for (const auto& [key, value] : a) {
    const auto found = b.find(key);
    if (found == b.end() || found->second != value) keys.insert(key);
  }
  for (const auto& [key, value] : b) {
    if (a.count(key) == 0) keys.insert(key);
  }
  return keys;
}

// One form: its window made by setupUi, and its retranslateUi.
struct Form {
  std::unique_ptr<QWidget> window;
  std::function<void()> retranslate;
  std::shared_ptr<void> ui;
};

// `Code` sets what the program sets in code after setupUi, and again after retranslateUi.
template <class Window, class Ui, void (*Code)(Ui&) = nullptr>
Form Make() {
  auto ui = std::make_shared<Ui>();
  auto window = std::make_unique<Window>();
  ui->setupUi(window.get());
  if constexpr (Code != nullptr) Code(*ui);
  Window* shown = window.get();
  return Form{std::move(window),
              [ui, shown] {
                ui->retranslateUi(shown);
                if constexpr (Code != nullptr) Code(*ui);
              },
              ui};
}

// A second shortcut for Save, which a .ui file cannot hold.
void SetSaveShortcuts(Ui::EditorWindow& ui) {
  const auto tr = [](const char* source) {
    return QKeySequence(QCoreApplication::translate("EditorWindow", source));
  };
  ui.actionSave->setShortcuts({tr("Ctrl+S"), tr("F12")});
}

// Where the settings dialog's network page holds its widgets.
const std::string kNetwork = "window/tabWidget/qt_tabwidget_stackedwidget/tabNetwork/";

const struct FormCase {
  const char* name;
  Form (*make)();
  // Strings whose bracketed file text is not the bracketed source: a QTextEdit's html is
  // the whole document Qt makes of its source, and brackets around that document read
  // as another document than brackets around the source do (markdown and plain text
  // follow from it). The store carries them: the template loaded back changes nothing.
  std::set<std::string> bracketed_otherwise;
} kForms[] = {
    {"settings dialog",
     &Make<QDialog, Ui::SettingsDialog>,
     {kNetwork + "textNotes.html", kNetwork + "textNotes.markdown",
      kNetwork + "textNotes.plainText"}},
    {"main window", &Make<QMainWindow, Ui::EditorWindow, &SetSaveShortcuts>},
    {"wizard", &Make<QWizard, Ui::ImportWizard>},
    {"data form", &Make<QWidget, Ui::DataForm>},
};

void PrintTo(const FormCase& form, std::ostream* out) { *out << form.name; }

std::set<std::string> WithoutBracketedOtherwise(const FormCase& form, std::set<std::string> keys) {
  std::erase_if(keys, [&](const std::string& key) { return form.bracketed_otherwise.count(key); });
  return keys;
}

class DesignerFormsTest : public ::testing::TestWithParam<FormCase> {
 protected:
  DesignerFormsTest() : runtime_(text::FromUtf8(scratch_.path().string())), lang_(runtime_) {}

  /// The template SaveLang writes of `form`'s window alone.
  std::string TemplateOf(Form& form) {
    AdoptedWindow adopted(*form.window);
    engine::clsLang lang(runtime_);
    lang.AddForm(adopted);
    runtime_.AnswerNextInputBox(u"English");
    runtime_.AnswerNextInputBox(u"Tester");
    lang.SaveLang(u"template.lng");
    return scratch_.Read("template.lng");
  }

  void Load(Form& form, const std::string& file, const std::string& contents) {
    scratch_.Write(file, contents);
    AdoptedWindow adopted(*form.window);
    engine::clsLang lang(runtime_);
    lang.AddForm(adopted);
    lang.LoadLang(text::FromUtf8(file));
  }

  runtimelang::testing::ScratchDirectory scratch_;
  MemoryRuntime runtime_;
  engine::clsLang lang_;
};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Every value of the windows' sections bracketed, as the translator brackets its sources.
std::string BracketedCopy(const std::string& file) {
  std::string copy;
  bool general = false;
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(start, end - start);
    if (start == 0 && line.starts_with(kUtf8Mark)) {
      copy += kUtf8Mark;
      line.erase(0, kUtf8Mark.size());
    }
    if (!line.empty() && line[0] == '[') {
      general = line == "[General]";
    } else if (const auto equals = line.find('='); !general && equals != std::string::npos) {
      std::string value = line.substr(equals + 1);
      // A text with line breaks stands in triple quotes, one with blanks at its ends in
      // quotes; the brackets go inside them and need no escape.
      std::size_t quotes = 0;
      if (value.size() >= 6 && value.starts_with("\"\"\"") && value.ends_with("\"\"\"")) {
        quotes = 3;
      } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        quotes = 1;
      }
      value = Bracketed(value.substr(quotes, value.size() - 2 * quotes));
      const std::string quote(quotes, '"');
      line = line.substr(0, equals + 1) + quote + value + quote;
    }
    copy += line + "\r\n";
    start = end + 2;
  }
  return copy;
}

TEST_P(DesignerFormsTest, ABracketedTemplateChangesWhatRetranslateUiChangesAndNothingElse) {
  const FormCase& form_case = GetParam();
  Form original = form_case.make();
  Form reference = form_case.make();
  BracketingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  reference.retranslate();
  QCoreApplication::removeTranslator(&translator);
  const Snapshot as_made = SnapshotOf(*original.window);
  const Snapshot retranslated = SnapshotOf(*reference.window);
  ASSERT_FALSE(Differences(as_made, retranslated).empty());

  Form adopted = form_case.make();
  Load(adopted, "bracketed.lng", BracketedCopy(TemplateOf(adopted)));
  const Snapshot loaded = SnapshotOf(*adopted.window);
  EXPECT_EQ(WithoutBracketedOtherwise(form_case, Differences(as_made, loaded)),
            WithoutBracketedOtherwise(form_case, Differences(as_made, retranslated)));
  EXPECT_EQ(WithoutBracketedOtherwise(form_case, Differences(retranslated, loaded)),
            std::set<std::string>());
}

TEST_P(DesignerFormsTest, ItsTemplateLoadedBackChangesNothing) {
  const FormCase& form_case = GetParam();
  Form form = form_case.make();
  const Snapshot as_made = SnapshotOf(*form.window);
  Load(form, "back.lng", TemplateOf(form));
  EXPECT_EQ(Differences(as_made, SnapshotOf(*form.window)), std::set<std::string>());
}

TEST_P(DesignerFormsTest, KeysAreTheSameForEveryWindowOfTheForm) {
  Form first = GetParam().make();
  Form second = GetParam().make();
  EXPECT_EQ(TemplateOf(first), TemplateOf(second));
}

INSTANTIATE_TEST_SUITE_P(Forms, DesignerFormsTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& form) {
                           std::string name = form.param.name;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace runtimelang::forms::qt::testing

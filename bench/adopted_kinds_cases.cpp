// Adopted main windows that hold every kind of string an adopted window exchanges
// (captions, tool tips, status tips, what's-this, placeholders, combo box items, spin box
// prefixes and suffixes, actions of a tool bar, tab texts and tips, accessible names,
// tool bar titles), shown, each switch after an event-loop turn: LoadLang, Qt's own
// switch (.qm catalogues compiled by lrelease, retranslateUi per window) and the bare
// setters of the same strings. n counts strings, not controls.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/adopted_sizes.h"
#include "bench/workspace.h"
#include "forms/testing/memory_runtime.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::bench {
namespace {

// Two strings of the window itself, then two pages of 47 (a tab's text and tip, and three units of
// fifteen): 2 + 2 * 47 = 96. AddWindow fills a window to exactly this number when n leaves room,
// so a change to AddUnit has to be carried over here.
constexpr int kStringsPerWindow = 96;

// The text of string `i` in language 0 or 1: Cyrillic, as a Russian program shows.
QString TextOf(int language, int i) {
  // Both words have seven letters, so a switch changes the text but not its number of characters.
  // The number keeps the strings of one language distinct: string 7 is "Надпись 7" or "Подпись 7".
  return (language == 0 ? QStringLiteral("Надпись ") : QStringLiteral("Подпись ")) +
         QString::number(i);
}

// One string of the windows: where it is shown and how it is set.
struct String {
  // An index into the windows of KindWindows, by which Retranslator and Catalogue pick out the
  // strings of one window.
  int window;
  // This and get hold raw pointers to widgets, so they may be called only while the window exists.
  std::function<void(const QString&)> set;
  std::function<QString()> get;
};

class KindWindows {
 public:
  // Adds windows until there are at least n strings, then shows them and runs their first events,
  // which keeps that work out of the timed calls. Ask for at least one string: Shows reads the
  // last.
  explicit KindWindows(int n) {
    while (static_cast<int>(strings_.size()) < n) AddWindow(n);
    for (auto& window : windows_) window->show();
    Settle();
  }
  ~KindWindows() {
    // The windows go first, taking their child widgets along; then whatever was left to
    // deleteLater is deleted at once, so that it does not linger into the next case.
    windows_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  /// One turn of the event loop, as a program takes between two switches.
  void Settle() { QCoreApplication::processEvents(); }
  int windows() const { return static_cast<int>(windows_.size()); }
  QMainWindow& window(int f) const { return *windows_[static_cast<std::size_t>(f)]; }
  const std::vector<String>& strings() const { return strings_; }
  /// Sets every string to its text in `language`.
  void SetAll(int language) const {
    for (std::size_t i = 0; i < strings_.size(); ++i) {
      strings_[i].set(TextOf(language, static_cast<int>(i)));
    }
  }
  bool Shows(int language) const {
    // A sample, not a full check: with 96 strings it compares string 95 alone, the last one a
    // switch in list order reaches.
    return strings_.back().get() == TextOf(language, static_cast<int>(strings_.size()) - 1);
  }

 private:
  template <class Object>
  Object* Named(Object* object, const QString& name) {
    object->setObjectName(name);
    return object;
  }

  void Add(std::function<void(const QString&)> set, std::function<QString()> get) {
    // The string belongs to the newest window, so AddWindow must have appended it already. The
    // text is taken before the push, while the size is still the new string's index: the third
    // string added shows "Надпись 2".
    const int f = windows() - 1;
    set(TextOf(0, static_cast<int>(strings_.size())));
    strings_.push_back({f, std::move(set), std::move(get)});
  }

  void AddWindow(int n) {
    // Each window is held by pointer, so its address stays the same when the vector grows; the
    // functions added below keep that address.
    auto& window = *windows_.emplace_back(std::make_unique<QMainWindow>());
    const int f = windows() - 1;
    window.setObjectName(QStringLiteral("frmKinds%1").arg(f));
    QMainWindow* w = &window;
    Add([w](const QString& t) { w->setWindowTitle(t); }, [w] { return w->windowTitle(); });
    auto* tool_bar = Named(new QToolBar(&window), QStringLiteral("toolBar"));
    window.addToolBar(tool_bar);
    Add([tool_bar](const QString& t) { tool_bar->setWindowTitle(t); },
        [tool_bar] { return tool_bar->windowTitle(); });
    auto* tabs = Named(new QTabWidget(&window), QStringLiteral("tabs"));
    window.setCentralWidget(tabs);
    // The title and the tool bar are counted already, hence the - 2. With n = 200 the second
    // window starts at 96, so the size here is 98 and end is min(200, 98 + 94) = 192.
    const int end = std::min(n, static_cast<int>(strings_.size()) + kStringsPerWindow - 2);
    for (int page_index = 0; static_cast<int>(strings_.size()) < end; ++page_index) {
      auto* page = Named(new QWidget, QStringLiteral("page%1").arg(page_index));
      // addTab makes the page a child of the tab widget and gives the index that both functions
      // below keep. The index stays right because tabs are only appended.
      const int tab = tabs->addTab(page, QString());
      Add([tabs, tab](const QString& t) { tabs->setTabText(tab, t); },
          [tabs, tab] { return tabs->tabText(tab); });
      Add([tabs, tab](const QString& t) { tabs->setTabToolTip(tab, t); },
          [tabs, tab] { return tabs->tabToolTip(tab); });
      auto* grid = new QGridLayout(page);
      // The limit is tested before a unit, never inside one, so the last window can pass n: with n
      // = 10 the first unit starts at 4 strings and ends at 19.
      for (int u = 0; u < 3 && static_cast<int>(strings_.size()) < end; ++u) {
        // Units are numbered through the whole window, not per page, which keeps the object names
        // in it distinct: the second page holds units 3 to 5.
        AddUnit(*page, *grid, *tool_bar, page_index * 3 + u);
      }
    }
  }

  // Fifteen strings: a label, a button, a line edit, a combo box, a spin box, an action
  // and a group box.
  void AddUnit(QWidget& page, QGridLayout& grid, QToolBar& tool_bar, int u) {
    const QString at = QString::number(u);
    auto* label = Named(new QLabel(&page), "lbl" + at);
    Add([label](const QString& t) { label->setText(t); }, [label] { return label->text(); });
    auto* button = Named(new QPushButton(&page), "btn" + at);
    Add([button](const QString& t) { button->setText(t); }, [button] { return button->text(); });
    Add([button](const QString& t) { button->setToolTip(t); },
        [button] { return button->toolTip(); });
    auto* edit = Named(new QLineEdit(&page), "edt" + at);
    Add([edit](const QString& t) { edit->setPlaceholderText(t); },
        [edit] { return edit->placeholderText(); });
    Add([edit](const QString& t) { edit->setStatusTip(t); }, [edit] { return edit->statusTip(); });
    auto* combo = Named(new QComboBox(&page), "cmb" + at);
    for (int i = 0; i < 3; ++i) {
      // Add sets the text at once, and setItemText needs an item to set it on.
      combo->addItem(QString());
      Add([combo, i](const QString& t) { combo->setItemText(i, t); },
          [combo, i] { return combo->itemText(i); });
    }
    auto* spin = Named(new QSpinBox(&page), "spn" + at);
    Add([spin](const QString& t) { spin->setPrefix(t); }, [spin] { return spin->prefix(); });
    Add([spin](const QString& t) { spin->setSuffix(t); }, [spin] { return spin->suffix(); });
    // Being its parent makes the tool bar the action's owner only; addAction is what puts the
    // action on it.
    auto* action = Named(new QAction(&tool_bar), "act" + at);
    tool_bar.addAction(action);
    Add([action](const QString& t) { action->setText(t); }, [action] { return action->text(); });
    Add([action](const QString& t) { action->setStatusTip(t); },
        [action] { return action->statusTip(); });
    Add([action](const QString& t) { action->setWhatsThis(t); },
        [action] { return action->whatsThis(); });
    auto* group = Named(new QGroupBox(&page), "grp" + at);
    Add([group](const QString& t) { group->setTitle(t); }, [group] { return group->title(); });
    Add([group](const QString& t) { group->setAccessibleName(t); },
        [group] { return group->accessibleName(); });
    for (QWidget* widget :
         std::initializer_list<QWidget*>{label, button, edit, combo, spin, group}) {
      // The count grows with each widget added, which fills rows of six, one row a unit: the
      // second unit's label finds a count of 6 and goes to row 1, column 0.
      grid.addWidget(widget, grid.count() / 6, grid.count() % 6);
    }
  }

  std::vector<std::unique_ptr<QMainWindow>> windows_;
  std::vector<String> strings_;
};

// The windows adopted by an engine, with a language file of each language made by
// SaveLang of what they show.
struct KindApp {
  explicit KindApp(int n)
      : windows(n),
        runtime(text::FromUtf8(Workspace::Instance().directory().string())),
        lang(runtime) {
    for (int f = 0; f < windows.windows(); ++f) {
      adopted.push_back(std::make_unique<forms::qt::AdoptedWindow>(windows.window(f)));
      lang.AddForm(*adopted.back());
    }
    // Language 0 comes last so that the windows are left showing it: the cases start from there,
    // and their first switch is to language 1.
    for (int language : {1, 0}) {
      windows.SetAll(language);
      files[language] =
          text::FromUtf8("kinds-" + std::to_string(language) + "-" + std::to_string(n) + ".lng");
      // Answers for the two questions of SaveLang, the language's name and its translator. They
      // are queued before the call, once for each file.
      runtime.AnswerNextInputBox(u"L");
      runtime.AnswerNextInputBox(u"T");
      lang.SaveLang(files[language]);
    }
  }

  // The order of the members matters: the engine is built on the runtime, and the adopted windows,
  // declared after the widgets they stand for, are destroyed before them.
  KindWindows windows;
  forms::MemoryRuntime runtime;
  engine::clsLang lang;
  std::vector<std::unique_ptr<forms::qt::AdoptedWindow>> adopted;
  forms::Text files[2];
};

void LoadLangKinds(benchmark::State& state) {
  KindApp app(static_cast<int>(state.range(0)));
  int language = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app.windows.Settle();
    state.ResumeTiming();
    // Turned before the load, so that each timed call brings in the language not shown and every
    // string changes.
    language = 1 - language;
    app.lang.LoadLang(app.files[language]);
  }
  if (!app.windows.Shows(language)) state.SkipWithError("LoadLang left the strings as they were");
  // The number of strings made, which can be above the n asked for.
  state.counters["entries"] = static_cast<double>(app.windows.strings().size());
}

// The file in use loaded again, as live reload does after a translator's save: every
// string is the one shown.
void LoadLangKindsAgain(benchmark::State& state) {
  KindApp app(static_cast<int>(state.range(0)));
  // An untimed load first, or the first timed one would be a real switch from language 0.
  app.lang.LoadLang(app.files[1]);
  for (auto _ : state) {
    state.PauseTiming();
    app.windows.Settle();
    state.ResumeTiming();
    app.lang.LoadLang(app.files[1]);
  }
  if (!app.windows.Shows(1)) state.SkipWithError("LoadLang left the strings as they were");
  state.counters["entries"] = static_cast<double>(app.windows.strings().size());
}

// The collection of the strings alone, which every LoadLang begins with.
void CollectKinds(benchmark::State& state) {
  KindApp app(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    app.windows.Settle();
    state.ResumeTiming();
    // DoNotOptimize keeps the otherwise unused count from being optimized away.
    for (const auto& adopted : app.adopted) benchmark::DoNotOptimize(adopted->Controls().Count());
  }
  state.counters["entries"] = static_cast<double>(app.windows.strings().size());
}

void QtSettersKinds(benchmark::State& state) {
  KindWindows windows(static_cast<int>(state.range(0)));
  // The texts are made before the loop, so that the timed part holds the setters and the calls to
  // them, not the building of strings.
  std::vector<QString> texts[2];
  for (int language : {0, 1}) {
    for (std::size_t i = 0; i < windows.strings().size(); ++i) {
      texts[language].push_back(TextOf(language, static_cast<int>(i)));
    }
  }
  int language = 0;
  for (auto _ : state) {
    state.PauseTiming();
    windows.Settle();
    state.ResumeTiming();
    language = 1 - language;
    const std::vector<String>& strings = windows.strings();
    for (std::size_t i = 0; i < strings.size(); ++i) strings[i].set(texts[language][i]);
  }
  if (!windows.Shows(language)) state.SkipWithError("the setters left the strings as they were");
  state.counters["entries"] = static_cast<double>(windows.strings().size());
}

#ifdef LANG_BENCH_LRELEASE
// The retranslateUi uic writes, run on a window's change event: every string set again
// from translate(), its source the text in language 0, the window's name the context.
class Retranslator final : public QObject {
 public:
  // Keeps pointers into the list of strings, which is complete once KindWindows is constructed and
  // must not grow afterwards. The context is read from window_, so window_ has to stay declared
  // before it.
  Retranslator(const KindWindows& windows, int f)
      : window_(&windows.window(f)), context_(window_->objectName().toUtf8()) {
    for (std::size_t i = 0; i < windows.strings().size(); ++i) {
      if (windows.strings()[i].window != f) continue;
      strings_.push_back(&windows.strings()[i]);
      // The index runs over all windows, not this one alone, because Catalogue numbers its sources
      // the same way; a source that differs would find no translation.
      sources_.push_back(TextOf(0, static_cast<int>(i)).toUtf8());
    }
    window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::LanguageChange) {
      for (std::size_t i = 0; i < strings_.size(); ++i) {
        strings_[i]->set(
            QCoreApplication::translate(context_.constData(), sources_[i].constData()));
      }
    }
    // The event is not consumed, so the window still handles the language change itself.
    return false;
  }

 private:
  QWidget* window_;
  QByteArray context_;
  std::vector<const String*> strings_;
  std::vector<QByteArray> sources_;
};

// Writes and compiles the catalogue that translates the sources into `language`.
QString Catalogue(const KindWindows& windows, int language) {
  // Returns the path of the compiled file, or an empty string when the .ts file cannot be opened
  // or lrelease does not end with 0. For language 1 and 96 strings the files are kinds-1-96.ts and
  // kinds-1-96.qm.
  const std::string base =
      "kinds-" + std::to_string(language) + "-" + std::to_string(windows.strings().size());
  const QString ts = QString::fromStdString(Workspace::Instance().Scratch(base + ".ts").string());
  QString qm = QString::fromStdString(Workspace::Instance().Scratch(base + ".qm").string());
  QFile file(ts);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  QString xml = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
      "<TS version=\"2.1\" language=\"ru\">\n");
  for (int f = 0; f < windows.windows(); ++f) {
    // The context has to equal the object name that Retranslator passes to translate(), such as
    // frmKinds0.
    xml += "<context><name>" + windows.window(f).objectName() + "</name>\n";
    for (std::size_t i = 0; i < windows.strings().size(); ++i) {
      if (windows.strings()[i].window != f) continue;
      // Put in without XML escaping, which holds as long as TextOf gives only letters, spaces and
      // digits.
      xml += "<message><source>" + TextOf(0, static_cast<int>(i)) + "</source><translation>" +
             TextOf(language, static_cast<int>(i)) + "</translation></message>\n";
    }
    xml += "</context>\n";
  }
  xml += "</TS>\n";
  file.write(xml.toUtf8());
  // Closed before lrelease starts, so that everything written is in the file it reads.
  file.close();
  if (QProcess::execute(QStringLiteral(LANG_BENCH_LRELEASE), {"-silent", ts, "-qm", qm}) != 0) {
    return QString();
  }
  return qm;
}

void QtTranslatorSwitchKinds(benchmark::State& state) {
  KindWindows windows(static_cast<int>(state.range(0)));
  std::vector<std::unique_ptr<Retranslator>> retranslators;
  for (int f = 0; f < windows.windows(); ++f) {
    retranslators.push_back(std::make_unique<Retranslator>(windows, f));
  }
  // Language 0 has a catalogue too, though its translations equal their sources, so that a switch
  // in either direction loads a file and looks up each string.
  const QString catalogues[] = {Catalogue(windows, 0), Catalogue(windows, 1)};
  QTranslator translators[2];
  QTranslator* installed = nullptr;
  int language = 0;
  for (auto _ : state) {
    state.PauseTiming();
    windows.Settle();
    state.ResumeTiming();
    language = 1 - language;
    // The two translators take turns, so the one being loaded is never the one installed.
    QTranslator& next = translators[language];
    if (!next.load(catalogues[language])) state.SkipWithError("no catalogue");
    if (installed != nullptr) QCoreApplication::removeTranslator(installed);
    QCoreApplication::installTranslator(&next);
    installed = &next;
    // Changing translators only posts the event to the top-level widgets. Delivering it here puts
    // the work of the Retranslators into the timed part; otherwise it would fall into the next,
    // untimed Settle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
  if (!windows.Shows(language)) state.SkipWithError("the switch left the strings as they were");
  // Comes after the check, since removal brings the source texts back. The translator must leave
  // the application before it goes out of scope, and the event is delivered while windows and
  // retranslators still exist.
  if (installed != nullptr) QCoreApplication::removeTranslator(installed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  state.counters["entries"] = static_cast<double>(windows.strings().size());
}

BENCHMARK(QtTranslatorSwitchKinds)->Apply(ProcessorAdoptedSizes);
#endif

// These cases run at the same sizes as the translator switch, so that their times can be compared
// for each n.
BENCHMARK(LoadLangKinds)->Apply(ProcessorAdoptedSizes);
BENCHMARK(LoadLangKindsAgain)->Apply(ProcessorAdoptedSizes);
BENCHMARK(CollectKinds)->Apply(ProcessorAdoptedSizes);
BENCHMARK(QtSettersKinds)->Apply(ProcessorAdoptedSizes);

}  // namespace
}  // namespace runtimelang::bench

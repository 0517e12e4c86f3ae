// What a Qt developer does without the engine, on the same adopted windows: Qt's own
// language switch (a .qm catalogue compiled by lrelease, installTranslator, the change
// event, and a retranslateUi per window that sets every text from tr()), the bare
// setters of the same texts (the limit), and QSettings writing what the windows show.

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

#include "bench/adopted_sizes.h"
#include "bench/adopted_windows.h"
#include "bench/translator_switch.h"
#include "bench/workspace.h"

namespace runtimelang::bench {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

#ifdef LANG_BENCH_QM_DIR
// The retranslateUi that uic writes for a window, run on its change event: every
// caption and tool tip set again from translate(), with the window's name as context.
class Retranslator final : public QObject {
 public:
  Retranslator(const AdoptedWindows& windows, int window)
      : window_(windows.window(window)),
        context_(FormName(window)),
        controls_(windows.controls(window)) {
    const Shape& shape = windows.shape();
    for (int c = shape.FirstControl(window); c < shape.EndControl(window); ++c) {
      keys_.push_back(ControlName(c));
      tool_tip_keys_.push_back(HasToolTip(c) ? ToolTipKey(c) : std::string());
    }
    window_->installEventFilter(this);
  }
  ~Retranslator() override { window_->removeEventFilter(this); }

  int changes = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::LanguageChange) RetranslateUi();
    return false;
  }

 private:
  void RetranslateUi() {
    const char* context = context_.c_str();
    window_->setWindowTitle(QCoreApplication::translate(context, "Caption"));
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      controls_[i].SetText(QCoreApplication::translate(context, keys_[i].c_str()));
      if (!tool_tip_keys_[i].empty()) {
        controls_[i].SetToolTip(QCoreApplication::translate(context, tool_tip_keys_[i].c_str()));
      }
    }
    ++changes;
  }

  QWidget* window_;
  std::string context_;
  const std::vector<AdoptedControl>& controls_;
  std::vector<std::string> keys_, tool_tip_keys_;
};

void QtTranslatorSwitchAdopted(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  AdoptedWindows windows(shape);
  std::vector<std::unique_ptr<Retranslator>> retranslators;
  for (int f = 0; f < windows.windows(); ++f) {
    retranslators.push_back(std::make_unique<Retranslator>(windows, f));
  }
  TimeTranslatorSwitch(state, shape.n, windows, retranslators.front()->changes);
}

BENCHMARK(QtTranslatorSwitchAdopted)->Apply(ProcessorAdoptedSizes);
#endif

/// Every text LoadLang sets on the windows, in one language.
struct Texts {
  std::vector<QString> titles, captions, tool_tips;  // tool_tips: one per control, "" for none

  Texts(const Shape& shape, Language language) {
    for (int f = 0; f < shape.Forms(); ++f) titles.push_back(Q(FormCaption(language, f)));
    for (int c = 0; c < shape.n; ++c) {
      captions.push_back(Q(Caption(language, c)));
      tool_tips.push_back(HasToolTip(c) ? Q(ToolTip(language, c)) : QString());
    }
  }
};

void QtSettersAdopted(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  AdoptedWindows windows(shape);
  const Texts texts[] = {Texts(shape, Language::A), Texts(shape, Language::B)};
  Language language = Language::A;  // what the windows show
  for (auto _ : state) {
    state.PauseTiming();
    windows.Settle();
    state.ResumeTiming();
    language = Other(language);
    const Texts& shown = texts[static_cast<int>(language)];
    std::size_t c = 0;
    for (int f = 0; f < windows.windows(); ++f) {
      windows.window(f)->setWindowTitle(shown.titles[static_cast<std::size_t>(f)]);
      for (const AdoptedControl& control : windows.controls(f)) {
        control.SetText(shown.captions[c]);
        if (!shown.tool_tips[c].isEmpty()) control.SetToolTip(shown.tool_tips[c]);
        ++c;
      }
    }
  }
  if (!windows.Shows(language)) state.SkipWithError("the setters left the captions as they were");
  CountEntries(state);
}

// The keys a template has, in its order, read from the windows as they are: what
// SaveLang writes, with QSettings instead.
void WriteWhatTheyShow(benchmark::State& state, const AdoptedWindows& windows,
                       const std::filesystem::path& file) {
  QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
  settings.setValue("Language", Q(LanguageName(Language::A)));
  settings.setValue("Author", Q(AuthorName(Language::A)));
  const Shape& shape = windows.shape();
  for (int f = 0; f < windows.windows(); ++f) {
    const QString section = Q(FormName(f)) + '/';
    settings.setValue(section + "Caption", windows.window(f)->windowTitle());
    const std::vector<AdoptedControl>& controls = windows.controls(f);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      settings.setValue(section + controls[i].name(), controls[i].text());
      const int c = shape.FirstControl(f) + static_cast<int>(i);
      if (HasToolTip(c)) {
        settings.setValue(section + Q(ToolTipKey(c, ToolTipKeys::Adopted)), controls[i].ToolTip());
      }
    }
  }
  settings.sync();
  if (settings.status() != QSettings::NoError) state.SkipWithError("sync failed");
}

void QSettingsWriteAdopted(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  AdoptedWindows windows(shape);
  for (auto _ : state) {
    state.PauseTiming();
    windows.Settle();
    const std::filesystem::path file = Workspace::Instance().Scratch("qsettings-adopted.ini");
    state.ResumeTiming();
    WriteWhatTheyShow(state, windows, file);
  }
  CountEntries(state);
}

BENCHMARK(QtSettersAdopted)->Apply(ProcessorAdoptedSizes);
BENCHMARK(QSettingsWriteAdopted)->Apply(AdoptedSizes);

}  // namespace
}  // namespace runtimelang::bench

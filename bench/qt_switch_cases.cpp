// What a Qt developer would use instead of the engine, on the same widgets: Qt's own
// language switch (a compiled .qm catalogue of the same texts, installTranslator, the
// change event, and every text set again from translate()), and the bare cost of
// setting n texts on those widgets.

#include <QCoreApplication>
#include <QEvent>

#include "bench/qt_app.h"
#include "bench/sizes.h"
#include "bench/translator_switch.h"

namespace runtimelang::bench {
namespace {

// The catalogue's contexts are the windows' names; the source texts are the keys that
// the language file has (control name, tooltip key, "Caption").
struct Source {
  std::string key, tool_tip_key;
};

// What a window's retranslateUi does, on the change event that the switch posts.
class Retranslator final : public QObject {
 public:
  Retranslator(QWidget* dialog, std::string context, std::vector<Source> sources,
               const std::vector<Widget>& widgets)
      : dialog_(dialog),
        context_(std::move(context)),
        sources_(std::move(sources)),
        widgets_(widgets) {
    dialog_->installEventFilter(this);
  }
  ~Retranslator() override { dialog_->removeEventFilter(this); }

  int changes = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::LanguageChange) Retranslate();
    return false;
  }

 private:
  void Retranslate() {
    const char* context = context_.c_str();
    dialog_->setWindowTitle(QCoreApplication::translate(context, "Caption"));
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
      const Widget& widget = widgets_[i];
      widget.SetText(QCoreApplication::translate(context, sources_[i].key.c_str()));
      if (widget.button != nullptr) {
        widget.button->setToolTip(
            QCoreApplication::translate(context, sources_[i].tool_tip_key.c_str()));
      }
    }
    ++changes;
  }

  QWidget* dialog_;
  std::string context_;
  std::vector<Source> sources_;
  const std::vector<Widget>& widgets_;
};

void QtTranslatorSwitch(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  QtApp app(shape);
  std::vector<std::unique_ptr<Retranslator>> retranslators;
  for (int f = 0; f < app.windows(); ++f) {
    std::vector<Source> sources;
    for (int c = shape.FirstControl(f); c < shape.EndControl(f); ++c) {
      sources.push_back({ControlName(c), ToolTipKey(c)});
    }
    retranslators.push_back(std::make_unique<Retranslator>(app.dialog(f), FormName(f),
                                                           std::move(sources), app.widgets(f)));
  }
  TimeTranslatorSwitch(state, shape.n, app, retranslators.front()->changes);
}

void QtSetText(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  QtApp app(shape);
  std::vector<QString> texts[2];
  for (int c = 0; c < shape.n; ++c) {
    texts[0].push_back(QString::fromStdString(Caption(Language::A, c)));
    texts[1].push_back(QString::fromStdString(Caption(Language::B, c)));
  }
  Language language = Language::A;  // what the widgets show
  for (auto _ : state) {
    state.PauseTiming();
    app.Settle();
    state.ResumeTiming();
    language = Other(language);
    const std::vector<QString>& shown = texts[static_cast<int>(language)];
    std::size_t c = 0;
    for (int f = 0; f < app.windows(); ++f) {
      for (const Widget& widget : app.widgets(f)) widget.SetText(shown[c++]);
    }
  }
  if (!app.Shows(language)) state.SkipWithError("setText left the captions as they were");
  CountEntries(state);
}

BENCHMARK(QtTranslatorSwitch)->Apply(ProcessorSizes);
BENCHMARK(QtSetText)->Apply(ProcessorSizes);

}  // namespace
}  // namespace runtimelang::bench

#pragma once
// Qt's own language switch, as a program that uses it switches: the compiled catalogue
// of the other language installed in place of the last one, and the change event
// delivered to every window, whose retranslateUi sets its texts again.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTranslator>

#include "bench/shape.h"
#include "bench/sizes.h"

namespace runtimelang::bench {

#ifdef LANG_BENCH_QM_DIR
/// The catalogue of `language` for n entries, compiled by lrelease at build time.
inline QString Catalogue(int n, Language language) {
  return QStringLiteral(LANG_BENCH_QM_DIR "/") + (language == Language::A ? "A" : "B") +
         QString::number(n) + ".qm";
}

/// Times the switches between the two languages on `windows` (with Settle() and
/// Shows(language)), whose first window counts the change events it answered in
/// `changes`.
template <class Windows>
void TimeTranslatorSwitch(benchmark::State& state, int n, Windows& windows, const int& changes) {
  QTranslator translators[2];
  QTranslator* installed = nullptr;
  Language language = Language::A;  // what the windows show
  for (auto _ : state) {
    state.PauseTiming();
    windows.Settle();
    state.ResumeTiming();
    language = Other(language);
    QTranslator& next = translators[static_cast<int>(language)];
    if (!next.load(Catalogue(n, language))) state.SkipWithError("no catalogue");
    if (installed != nullptr) QCoreApplication::removeTranslator(installed);
    QCoreApplication::installTranslator(&next);
    installed = &next;
    // The switch posts the change event to every window; it is delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
  if (!windows.Shows(language)) state.SkipWithError("the switch left the captions as they were");
  if (installed != nullptr) QCoreApplication::removeTranslator(installed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  if (changes < state.iterations()) state.SkipWithError("no change event");
  CountEntries(state);
}
#endif

}  // namespace runtimelang::bench

// The benchmark program. With Qt, a QApplication lives for the whole run: the Qt cases
// need one, on the offscreen platform unless another is chosen.

#include <benchmark/benchmark.h>

#ifdef LANG_BENCH_WITH_QT
#include <QApplication>
#endif

int main(int argc, char** argv) {
#ifdef LANG_BENCH_WITH_QT
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#pragma once
// The peak heap and the time of lngtool's whole-file commands on files of 1, 4 and 16 MB
// of each of the shapes of bench/lngtool_shapes.h, each run as the built program with a
// heap counter loaded into it (heap_peak_preload.cpp); one JSON line each.

#include <ostream>

namespace runtimelang::bench {

/// Prints the lines to `out`; false, with a message on standard error, when a run failed.
bool PrintLngtoolPeaks(std::ostream& out);

}  // namespace runtimelang::bench

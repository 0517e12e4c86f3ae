#pragma once
// Counts the bytes the program holds on the heap through operator new, and the most it
// held since the last reset: how much a call needs above what was there before it.

#include <cstddef>

namespace runtimelang::bench {

std::size_t HeapInUse();
std::size_t HeapPeak();
/// Starts a new peak from what is in use now.
void ResetHeapPeak();

}  // namespace runtimelang::bench

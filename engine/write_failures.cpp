#include "engine/write_failures.h"

#include "forms/native_path.h"
#include <runtimelang/text.h>

namespace runtimelang::engine {

void TellWriteFailures(forms::Runtime& runtime,
                       const std::vector<profile::FailedFile>& failures) noexcept {
  for (const profile::FailedFile& failure : failures) {
    try {
      runtime.WriteFailed(forms::PathText(failure.path), text::FromUtf8(failure.error.Message()));
    } catch (...) {
      // What the runtime does with the news is its own affair; the save is over.
    }
  }
}

}  // namespace runtimelang::engine

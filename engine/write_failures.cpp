#include "engine/write_failures.h"

#include "forms/native_path.h"
#include <runtimelang/text.h>

namespace runtimelang::engine {

void ReportWriteFailure(forms::Runtime& runtime, const std::filesystem::path& file,
                        const profile::Error& why) noexcept {
  try {
    runtime.WriteFailed(forms::PathText(file), text::FromUtf8(why.Message()));
  } catch (...) {
    // What the runtime does with the report is its own affair; the save is over.
  }
}

}  // namespace runtimelang::engine

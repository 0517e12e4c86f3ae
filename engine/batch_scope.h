#pragma once
// Keeps one profile batch open for the length of a LoadLang or SaveLang, so that the
// call reads its file once and replaces it at most once, also when an error ends it.
// A file it could not write is told to the forms runtime.

#include <vector>

#include "engine/write_failures.h"
#include "profile/profile_batch.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

class clsLang::BatchScope {
 public:
  explicit BatchScope(clsLang& lang) : lang_(lang), outer_(lang.batch_) {
    if (outer_ == nullptr) lang_.batch_ = &batch_;
  }
  ~BatchScope() {
    lang_.batch_ = outer_;
    std::vector<profile::FailedFile> failures;
    if (batch_.Commit(&failures) == profile::WriteStatus::Failed) {
      TellWriteFailures(lang_.runtime_, failures);
    }
  }

  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

 private:
  clsLang& lang_;
  profile::ProfileBatch* outer_;
  profile::ProfileBatch batch_;
};

}  // namespace runtimelang::engine

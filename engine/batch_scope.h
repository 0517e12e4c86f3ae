#pragma once
// Keeps one profile batch open for the length of a LoadLang or SaveLang, so that the
// call reads its file once and replaces it at most once, also when an error ends it.

#include "engine/clsLang.h"
#include "engine/profile_batch.h"

namespace engine {

class clsLang::BatchScope {
 public:
  explicit BatchScope(clsLang& lang) : lang_(lang), outer_(lang.batch_) {
    if (outer_ == nullptr) lang_.batch_ = &batch_;
  }
  ~BatchScope() { lang_.batch_ = outer_; }  // batch_ commits as it goes out of scope

  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

 private:
  clsLang& lang_;
  ProfileBatch* outer_;
  ProfileBatch batch_;
};

}  // namespace engine

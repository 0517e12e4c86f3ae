#pragma once
// Which control holds each key of each window's section during one LoadLang or
// SaveLang, so that two controls whose entries would share a key (as the file compares
// keys) are found and reported rather than one overwriting the other. The first claim
// holds the key; controls of one name share their entry.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <vector>

#include "profile/profile_batch.h"
#include <runtimelang/form.h>
#include <runtimelang/runtime.h>

namespace runtimelang::engine {

class KeyClaims {
 public:
  /// Claims for `windows` windows of `file`, read through `batch`; collisions go to
  /// `runtime`.
  KeyClaims(forms::Runtime& runtime, profile::ProfileBatch& batch,
            const std::filesystem::path& file, std::size_t windows);

  /// Claims the Caption key of `window` for the window itself, with room for the claims
  /// of `controls` controls more.
  void ClaimCaption(std::size_t window, std::size_t controls);

  /// The exception number of a caption's claim, whose key is the control's name.
  static constexpr std::int32_t kCaption = std::numeric_limits<std::int32_t>::min();

  /// Claims `key` of `window` (its section is `section`) for `property` of the control
  /// at `index` of `controls`, which is called `name`; `number` is the exception's that
  /// made the key, or kCaption. True when the key is the control's now, or shared with a
  /// control of the same name; false when another holds it, which is reported.
  bool Claim(std::size_t window, forms::ControlCollection& controls, const forms::Text& section,
             const forms::Text& key, std::int16_t index, forms::TextView property,
             std::int32_t number, const forms::Text& name);

 private:
  // What holds a key. Its key is made again from these when another key hashes alike,
  // which is rare: the claims of thousands of controls stay small and cheap to drop.
  struct Holder {
    std::int32_t control;      // its index in the window's collection; -1 for the window
    forms::TextView property;  // "Caption", "Text" or "ToolTipText"
    std::int32_t number;       // the exception's number, or kCaption
  };
  // By the hash of the key's lookup form.
  using Holders = std::unordered_multimap<std::size_t, Holder>;

  forms::Text KeyOf(const Holder& holder, const forms::Text& control_name) const;
  /// The form under which the file looks `key` up (ProfileFile::LookupForm).
  forms::Text FormOf(const forms::Text& key) const;

  forms::Runtime& runtime_;
  profile::ProfileBatch& batch_;
  const std::filesystem::path& file_;
  std::vector<Holders> windows_;
};

}  // namespace runtimelang::engine

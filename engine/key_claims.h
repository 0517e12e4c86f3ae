#pragma once
// The keys of each window's entries, found before a LoadLang or SaveLang changes or
// writes the window, so that two controls whose entries would share one key (as the
// file compares keys) are reported rather than one overwriting the other. The first
// claim in a template's order holds the key: the window's caption, the controls'
// captions in collection order, then the exceptions, control by control. Controls of
// one name share their entry.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/exception_index.h"
#include "profile/profile_batch.h"
#include <runtimelang/form.h>
#include <runtimelang/runtime.h>

namespace runtimelang::engine {

class KeyClaims {
 public:
  /// What a pass tells the claims of its exceptions: their index, each one's number
  /// and the name of the property each one translates.
  struct Exceptions {
    const ExceptionIndex& index;
    const std::vector<std::int32_t>& numbers;
    std::function<forms::TextView(std::size_t k)> property;
  };

  /// Claims for `windows` windows of `file`, whose keys `batch` compares; collisions
  /// go to `runtime`.
  KeyClaims(forms::Runtime& runtime, profile::ProfileBatch& batch,
            const std::filesystem::path& file, Exceptions exceptions, std::size_t windows);

  /// Reads the name of each of `count` controls of `window` (its section is `section`)
  /// and whether it has a caption (`has_caption`), and reports each claim that collides.
  void Collect(std::size_t window, const forms::Text& section, forms::ControlCollection& controls,
               std::int16_t count, const std::function<bool(forms::Object&)>& has_caption);

  /// Whether the control at `index` of the window collected last has a caption whose
  /// entry is its own.
  bool OwnsCaption(std::int16_t index) const {
    return flags_[static_cast<std::size_t>(index)] == kCaptionOwned;
  }
  /// The name that the control at `index` of the window collected last had, whose key
  /// its caption claimed.
  const forms::Text& NameOf(std::int16_t index) const {
    return names_[static_cast<std::size_t>(index)];
  }
  /// Whether exception k of the control at `index` of `window` has its entry.
  bool OwnsException(std::size_t window, std::int16_t index, std::size_t k) const;

 private:
  enum Flag : std::uint8_t { kNoCaption, kCaptionOwned, kCaptionLost };
  struct Claim {
    std::uint64_t hash;    // of the key's lookup form
    std::int32_t control;  // its index; -1 for the window's caption
    std::size_t k;         // the exception, or kCaptionClaim
  };
  static constexpr std::size_t kCaptionClaim = static_cast<std::size_t>(-1);

  // A claim of Settle's, with the texts that tell it apart and name it.
  struct Seen {
    const Claim* claim;
    forms::Text name, key, form;
  };

  // The lookup form of `key` (ProfileFile::LookupForm) into `form`, and the key's hash.
  void FormInto(const forms::Text& key, forms::Text& form) const;
  std::uint64_t HashOf(const forms::Text& key) const;
  void KeyInto(const Claim& claim, const forms::Text& control_name, forms::Text& key) const;
  void Settle(std::size_t window, const forms::Text& section, forms::ControlCollection& controls,
              const Claim* first, const Claim* last);

  forms::Runtime& runtime_;
  profile::ProfileBatch& batch_;
  const std::filesystem::path& file_;
  Exceptions exceptions_;
  std::vector<Flag> flags_;         // of the window collected last, by control
  std::vector<Claim> claims_;       // of the window collected last, in order
  std::vector<forms::Text> names_;  // of the window collected last, by control
  // Collect's buffers, kept from one window to the next: an exception's key, the
  // exceptions' claims, and the claims' hashes sorted.
  forms::Text key_;
  std::vector<Claim> exception_claims_;
  std::vector<std::uint64_t> hashes_;
  // Settle's claims, their texts' buffers kept from one group of claims to the next.
  std::vector<Seen> seen_;
  // By window: the exceptions that lost their key, as (control, k), in order.
  std::vector<std::vector<std::pair<std::int16_t, std::size_t>>> lost_exceptions_;
};

}  // namespace runtimelang::engine

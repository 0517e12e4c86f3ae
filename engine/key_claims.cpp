#include "engine/key_claims.h"

#include <algorithm>

#include "engine/exception_key.h"
#include <runtimelang/text.h>

namespace runtimelang::engine {

KeyClaims::KeyClaims(forms::Runtime& runtime, profile::ProfileBatch& batch,
                     const std::filesystem::path& file, Exceptions exceptions, std::size_t windows)
    : runtime_(runtime),
      batch_(batch),
      file_(file),
      exceptions_(std::move(exceptions)),
      lost_exceptions_(windows) {}

void KeyClaims::FormInto(const forms::Text& key, forms::Text& form) const {
  // A name of visible ASCII characters alone is looked up in lower case in every
  // encoding a file may have: the store is asked only for the others.
  form = key;
  for (char16_t& unit : form) {
    if (unit <= u' ' || unit > u'~') {
      form = batch_.LookupForm(file_, key);
      return;
    }
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + (u'a' - u'A'));
  }
}

std::uint64_t KeyClaims::HashOf(const forms::Text& key) const {
  // FNV-1a over the lookup form's units; the form itself is made only when the key
  // is not plain ASCII, so that thousands of controls cost no string each.
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto add = [&hash](char16_t unit) { hash = (hash ^ unit) * 0x100000001B3u; };
  for (const char16_t unit : key) {
    if (unit <= u' ' || unit > u'~') {
      hash = 0xCBF29CE484222325u;
      for (const char16_t folded : batch_.LookupForm(file_, key)) add(folded);
      return hash;
    }
    add(unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit);
  }
  return hash;
}

void KeyClaims::KeyInto(const Claim& claim, const forms::Text& control_name,
                        forms::Text& key) const {
  if (claim.control < 0) {
    key = u"Caption";
  } else if (claim.k == kCaptionClaim) {
    key = control_name;
  } else {
    AssignExceptionKey(key, control_name, exceptions_.numbers[claim.k]);
  }
}

void KeyClaims::Collect(std::size_t window, const forms::Text& section,
                        forms::ControlCollection& controls, std::int16_t count,
                        const std::function<bool(forms::Object&)>& has_caption) {
  using namespace std::string_view_literals;
  flags_.assign(static_cast<std::size_t>(count), kNoCaption);
  // In the order of the claims: the window's caption, the captions, then the exceptions.
  claims_.clear();
  exception_claims_.clear();
  claims_.push_back({HashOf(u"Caption"), -1, kCaptionClaim});
  // The names' buffers are kept from one window to the next.
  if (names_.size() < flags_.size()) names_.resize(flags_.size());
  for (std::int16_t c = 0; c < count; ++c) {
    forms::Object& control = controls.Item(c);
    const bool captioned = has_caption(control);
    forms::Text& name = names_[static_cast<std::size_t>(c)];
    control.GetInto(u"Name"sv, name);
    if (captioned) {
      flags_[static_cast<std::size_t>(c)] = kCaptionOwned;
      claims_.push_back({HashOf(name), c, kCaptionClaim});
    }
    for (const std::size_t k : exceptions_.index.Find(name)) {
      AssignExceptionKey(key_, name, exceptions_.numbers[k]);
      exception_claims_.push_back({HashOf(key_), c, k});
    }
  }
  claims_.insert(claims_.end(), exception_claims_.begin(), exception_claims_.end());

  // Nearly always no two keys of a window share a hash, and nothing is left to settle.
  hashes_.clear();
  for (const Claim& claim : claims_) hashes_.push_back(claim.hash);
  std::sort(hashes_.begin(), hashes_.end());
  if (std::adjacent_find(hashes_.begin(), hashes_.end()) == hashes_.end()) return;
  std::stable_sort(claims_.begin(), claims_.end(),
                   [](const Claim& a, const Claim& b) { return a.hash < b.hash; });
  for (auto first = claims_.begin(); first != claims_.end();) {
    auto last = first + 1;
    while (last != claims_.end() && last->hash == first->hash) ++last;
    if (last - first > 1) Settle(window, section, controls, &*first, &*first + (last - first));
    first = last;
  }
  std::sort(lost_exceptions_[window].begin(), lost_exceptions_[window].end());
}

// The claims of one hash, in order: each one that another name holds the key of loses.
void KeyClaims::Settle(std::size_t window, const forms::Text& section,
                       forms::ControlCollection& controls, const Claim* first, const Claim* last) {
  using namespace std::string_view_literals;
  // seen_[0, held) hold a key each; seen_[held] is the claim looked at.
  std::size_t held = 0;
  for (const Claim* claim = first; claim != last; ++claim) {
    if (seen_.size() == held) seen_.emplace_back();
    Seen& seen = seen_[held];
    seen.claim = claim;
    seen.name.clear();
    if (claim->control >= 0) {
      controls.Item(static_cast<std::int16_t>(claim->control)).GetInto(u"Name"sv, seen.name);
    }
    KeyInto(*claim, seen.name, seen.key);
    FormInto(seen.key, seen.form);
    const auto end = seen_.begin() + static_cast<std::ptrdiff_t>(held);
    const auto holder = std::find_if(seen_.begin(), end,
                                     [&](const Seen& other) { return other.form == seen.form; });
    if (holder == end) {
      ++held;
      continue;
    }
    if (holder->claim->control >= 0 && holder->name == seen.name) continue;  // one name shares
    if (claim->k == kCaptionClaim) {
      flags_[static_cast<std::size_t>(claim->control)] = kCaptionLost;
    } else {
      lost_exceptions_[window].emplace_back(static_cast<std::int16_t>(claim->control), claim->k);
    }
    const auto describe = [&](const Seen& of) {
      if (of.claim->control < 0) return forms::Text(u"the window's caption");
      const forms::TextView property =
          of.claim->k == kCaptionClaim ? u"Caption"sv : exceptions_.property(of.claim->k);
      return u"the " + forms::Text(property) + u" of control \"" + of.name + u"\"";
    };
    runtime_.KeyCollided(text::FromUtf8(file_.string()),
                         u"[" + section + u"] " + seen.key + u": " + describe(seen) +
                             u" would share this entry with " + describe(*holder) +
                             u"; it keeps its text");
  }
}

bool KeyClaims::OwnsException(std::size_t window, std::int16_t index, std::size_t k) const {
  const auto& lost = lost_exceptions_[window];
  return lost.empty() || !std::binary_search(lost.begin(), lost.end(), std::make_pair(index, k));
}

}  // namespace runtimelang::engine

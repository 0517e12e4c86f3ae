#include "engine/key_claims.h"

#include <functional>

#include "engine/exception_key.h"
#include <runtimelang/text.h>

namespace runtimelang::engine {
namespace {

constexpr std::int32_t kWindow = -1;

}  // namespace

forms::Text KeyClaims::FormOf(const forms::Text& key) const {
  // A name of visible ASCII characters alone is looked up in lower case in every
  // encoding a file may have: the store is asked only for the others.
  forms::Text form = key;
  for (char16_t& unit : form) {
    if (unit <= u' ' || unit > u'~') return batch_.LookupForm(file_, key);
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + (u'a' - u'A'));
  }
  return form;
}

KeyClaims::KeyClaims(forms::Runtime& runtime, profile::ProfileBatch& batch,
                     const std::filesystem::path& file, std::size_t windows)
    : runtime_(runtime), batch_(batch), file_(file), windows_(windows) {}

void KeyClaims::ClaimCaption(std::size_t window, std::size_t controls) {
  windows_[window].reserve(controls + 1);
  windows_[window].emplace(std::hash<forms::Text>{}(FormOf(u"Caption")),
                           Holder{kWindow, u"Caption", kCaption});
}

forms::Text KeyClaims::KeyOf(const Holder& holder, const forms::Text& control_name) const {
  if (holder.control == kWindow) return u"Caption";
  if (holder.number == kCaption) return control_name;
  forms::Text key;
  AssignExceptionKey(key, control_name, holder.number);
  return key;
}

bool KeyClaims::Claim(std::size_t window, forms::ControlCollection& controls,
                      const forms::Text& section, const forms::Text& key, std::int16_t index,
                      forms::TextView property, std::int32_t number, const forms::Text& name) {
  Holders& holders = windows_[window];
  const forms::Text form = FormOf(key);
  const std::size_t hash = std::hash<forms::Text>{}(form);
  const auto [first, last] = holders.equal_range(hash);
  for (auto at = first; at != last; ++at) {
    const Holder& other = at->second;
    forms::Text other_name;
    if (other.control != kWindow) {
      other_name = controls.Item(static_cast<std::int16_t>(other.control)).Get(u"Name");
    }
    if (FormOf(KeyOf(other, other_name)) != form) continue;  // hashes alike
    if (other.control != kWindow && other_name == name) return true;
    const auto describe = [](const Holder& holder, const forms::Text& control) {
      if (holder.control == kWindow) return forms::Text(u"the window's caption");
      return u"the " + forms::Text(holder.property) + u" of control \"" + control + u"\"";
    };
    runtime_.KeyCollided(text::FromUtf8(file_.string()),
                         u"[" + section + u"] " + key + u": " +
                             describe({index, property, number}, name) +
                             u" would share this entry with " + describe(other, other_name) +
                             u"; it keeps its text");
    return false;
  }
  holders.emplace(hash, Holder{index, property, number});
  return true;
}

}  // namespace runtimelang::engine

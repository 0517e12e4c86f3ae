#pragma once
// Late-bound objects of the forms runtime: properties read and written by name,
// methods called by name. What an object lacks raises RuntimeError 438.

#include <cstddef>
#include <optional>

#include <runtimelang/export.h>
#include <runtimelang/forms_text.h>

namespace runtimelang::forms {

/// The properties the engine and the windows address by name.
// g++ 12's -Wshadow takes the scoped enumerator Text for a second declaration of the type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class Property { Name, Caption, Text, ToolTipText };
#pragma GCC diagnostic pop

/// Whether `name` is `lower` (ASCII lower-case letters only) in any letter case.
template <std::size_t N>
constexpr bool SpellsIgnoringCase(TextView name, const char16_t (&lower)[N]) {
  if (name.size() != N - 1) return false;
  for (std::size_t i = 0; i < N - 1; ++i) {
    if ((name[i] | 0x20) != lower[i]) return false;  // takes exactly the two cases of a letter
  }
  return true;
}

/// "Name", "Caption", "Text" or "ToolTipText", whatever the letter case of its ASCII
/// letters; nullopt otherwise. Every Get and Let resolves a name: inline, so that it
/// costs a few comparisons.
constexpr std::optional<Property> PropertyByName(TextView name) {
  switch (name.size()) {
    case 4:
      if (SpellsIgnoringCase(name, u"name")) return Property::Name;
      if (SpellsIgnoringCase(name, u"text")) return Property::Text;
      break;
    case 7:
      if (SpellsIgnoringCase(name, u"caption")) return Property::Caption;
      break;
    case 11:
      if (SpellsIgnoringCase(name, u"tooltiptext")) return Property::ToolTipText;
      break;
  }
  return std::nullopt;
}

class RUNTIMELANG_EXPORT Object {
 public:
  virtual ~Object() = default;

  /// Reads the property called `property`. Raises RuntimeError 438 when the object lacks it.
  virtual Text Get(TextView property) = 0;

  /// Reads the property called `property` into `value`, as Get does, in the storage
  /// `value` already has where it fits: for callers that read many objects into one buffer.
  virtual void GetInto(TextView property, Text& value) { value = Get(property); }

  /// Whether Get(property) would answer rather than raise. Objects that know their
  /// properties answer without reading; this default reads, so it raises whatever Get
  /// raises.
  virtual bool Has(TextView property) {
    Get(property);
    return true;
  }

  /// Writes `value` into the property called `property`; shown at once.
  /// Raises RuntimeError 438 when the object lacks it (or it is read-only, as `Name`).
  virtual void Let(TextView property, const Text& value) = 0;

  /// Calls the method called `method` with one text argument ("AddItem").
  /// Raises RuntimeError 438 when the object lacks it.
  virtual void Call(TextView method, const Text& argument) = 0;
};

}  // namespace runtimelang::forms

#include "forms/object.h"

namespace forms {

std::optional<Property> PropertyByName(TextView name) {
  static constexpr struct {
    std::u16string_view name;
    Property property;
  } kProperties[] = {{u"Name", Property::Name},
                     {u"Caption", Property::Caption},
                     {u"Text", Property::Text},
                     {u"ToolTipText", Property::ToolTipText}};
  // Callers spell names as declared almost always: the exact match is the fast path.
  for (const auto& known : kProperties) {
    if (name == known.name) return known.property;
  }
  for (const auto& known : kProperties) {
    if (EqualsIgnoringAsciiCase(name, known.name)) return known.property;
  }
  return std::nullopt;
}

}  // namespace forms

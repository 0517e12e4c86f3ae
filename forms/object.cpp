#include "forms/object.h"

namespace forms {
std::optional<Property> PropertyByName(TextView name) {
  if (EqualsIgnoringAsciiCase(name, u"Name")) return Property::Name;
  if (EqualsIgnoringAsciiCase(name, u"Caption")) return Property::Caption;
  if (EqualsIgnoringAsciiCase(name, u"Text")) return Property::Text;
  if (EqualsIgnoringAsciiCase(name, u"ToolTipText")) return Property::ToolTipText;
  return std::nullopt;
}

}  // namespace forms

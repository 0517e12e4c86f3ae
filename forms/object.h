#pragma once
// Late-bound objects of the forms runtime: properties read and written by name,
// methods called by name. What an object lacks raises RuntimeError 438.

#include <optional>

#include "forms/text.h"

namespace forms {

/// The properties the engine and the windows address by name.
enum class Property { Name, Caption, Text, ToolTipText };

/// "Name", "Caption", "Text" or "ToolTipText", whatever the letter case; nullopt otherwise.
std::optional<Property> PropertyByName(TextView name);

class Object {
 public:
  virtual ~Object() = default;

  /// Reads the property called `property`. Raises RuntimeError 438 when the object lacks it.
  virtual Text Get(TextView property) = 0;

  /// Writes `value` into the property called `property`; shown at once.
  /// Raises RuntimeError 438 when the object lacks it (or it is read-only, as `Name`).
  virtual void Let(TextView property, const Text& value) = 0;

  /// Calls the method called `method` with one text argument ("AddItem").
  /// Raises RuntimeError 438 when the object lacks it.
  virtual void Call(TextView method, const Text& argument) = 0;
};

}  // namespace forms

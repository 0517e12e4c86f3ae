/*
 * Keeps controls and windows in plain strings and vectors. A control resolves a property name,
 * checks that its kind has the property and only then reaches the string through Slot; otherwise
 * it raises kErrNotSupported. A form owns its controls and serves as its own collection, numbered
 * from 0 in the order of adding.
 */
#include "forms/testing/memory_form.h"

#include <stdexcept>

#include "text/letter_case.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms {

// The one `text` argument becomes the caption where the kind has one, as a Label does, and
// otherwise the text, as for a TextBox.
MemoryControl::MemoryControl(Text name, ControlKind kind, Text text, Text tool_tip)
    : name_(std::move(name)), kind_(kind), tool_tip_(std::move(tool_tip)) {
  (KindHas(kind, Property::Caption) ? caption_ : text_) = std::move(text);
}

// Does not check the kind, so callers must test KindHas first.
Text& MemoryControl::Slot(Property property) {
  switch (property) {
    case Property::Caption:
      return caption_;
    case Property::Text:
      return text_;
    case Property::ToolTipText:
      return tool_tip_;
    case Property::Name:
      break;
  }
  return name_;
}

const Text& MemoryControl::Readable(TextView property) {
  const auto known = PropertyByName(property);
  if (!known || !KindHas(kind_, *known)) throw MakeError(kErrNotSupported);
  return Slot(*known);
}

Text MemoryControl::Get(TextView property) { return Readable(property); }

// Assigns into the caller's string, which can reuse its storage; when Readable throws, `value` is
// left as it was.
void MemoryControl::GetInto(TextView property, Text& value) { value = Readable(property); }

bool MemoryControl::Has(TextView property) {
  const auto known = PropertyByName(property);
  return known && KindHas(kind_, *known);
}

void MemoryControl::Let(TextView property, const Text& value) {
  const auto known = PropertyByName(property);
  // Name can be read but not set, so it is refused here although Readable answers it.
  if (!known || *known == Property::Name || !KindHas(kind_, *known)) {
    throw MakeError(kErrNotSupported);
  }
  Slot(*known) = value;
}

void MemoryControl::Call(TextView method, const Text& argument) {
  if (!text::EqualsIgnoringAsciiCase(method, u"AddItem") || !KindHasAddItem(kind_)) {
    throw MakeError(kErrNotSupported);
  }
  items_.push_back(argument);
}

MemoryForm::MemoryForm(Text name, Text caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

MemoryControl& MemoryForm::Add(Text name, ControlKind kind, Text text) {
  auto made = std::make_unique<MemoryControl>(std::move(name), kind, std::move(text));
  // Taken before the pointer is moved away; it stays valid as the vector grows, since the control
  // itself does not move.
  MemoryControl& result = *made;
  controls_.push_back(std::move(made));
  return result;
}

Object& MemoryForm::Add(std::unique_ptr<Object> control) {
  controls_.push_back(std::move(control));
  return *controls_.back();
}

MemoryControl& MemoryForm::Control(TextView name) {
  for (auto& control : controls_) {
    // Objects of other classes are skipped, and the name must match in letter case too.
    if (auto* memory = dynamic_cast<MemoryControl*>(control.get());
        memory && memory->name() == name) {
      return *memory;
    }
  }
  throw std::out_of_range("no such control");
}

Text MemoryForm::Get(TextView property) {
  const auto known = PropertyByName(property);
  if (known == Property::Name) return name_;
  if (known == Property::Caption) return caption_;
  throw MakeError(kErrNotSupported);
}

void MemoryForm::Let(TextView property, const Text& value) {
  // An unknown name gives nullopt, which also differs from Caption, so it raises as well.
  if (PropertyByName(property) != Property::Caption) throw MakeError(kErrNotSupported);
  caption_ = value;
}

void MemoryForm::Call(TextView, const Text&) { throw MakeError(kErrNotSupported); }

std::int32_t MemoryForm::Count() { return static_cast<std::int32_t>(controls_.size()); }

Object& MemoryForm::Item(std::int16_t index) {
  if (index < 0 || static_cast<size_t>(index) >= controls_.size()) throw MakeError(kErrSubscript);
  return *controls_[static_cast<size_t>(index)];
}

}  // namespace runtimelang::forms

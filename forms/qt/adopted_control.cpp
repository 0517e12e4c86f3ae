/*
 * Lets the engine read and write a QObject, or a single string, by property name. Get, GetInto and
 * Let first pass the name through Checked, which raises error 438 for what the control lacks, and
 * only then look at the object. An object that has gone by then reads as empty text and ignores
 * writes, so a pass over many controls is not interrupted.
 */
#include "forms/qt/adopted_control.h"

#include <cstring>

#include "forms/qt/qt_text.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {
namespace {

template <std::size_t N>
bool Spells(TextView name, const char16_t (&word)[N]) {
  // The length is compared first, so memcmp never reads past `name`; the byte count leaves out the
  // terminator, 10 - 2 = 8 for u"Name".
  return name.size() == N - 1 &&
         std::memcmp(name.data(), word, sizeof(word) - sizeof(word[0])) == 0;
}

// The engine names the properties in their own spelling, for every entry of every
// LoadLang: that spelling is compared first, in a few instructions.
std::optional<Property> PropertyCalled(TextView name) {
  if (Spells(name, u"Name")) return Property::Name;
  if (Spells(name, u"Caption")) return Property::Caption;
  return PropertyByName(name);
}

}  // namespace

AdoptedControl AdoptedControl::ForObject(QObject& object, TextView name,
                                         std::optional<StringRef> caption) {
  if (caption) return AdoptedControl(std::move(*caption), name, true, true);
  // Without a caption the StringRef only carries the object pointer, through which Text and
  // ToolTipText are still reached.
  return AdoptedControl(StringRef{&object, nullptr, StringPlace::Self, Role::Caption, {}, {}}, name,
                        false, true);
}

AdoptedControl AdoptedControl::ForString(StringRef string, TextView key) {
  return AdoptedControl(std::move(string), key, true, false);
}

Property AdoptedControl::Checked(TextView name) const {
  const auto property = PropertyCalled(name);
  if (!property) throw MakeError(kErrNotSupported);
  switch (*property) {
    case Property::Name:
      return *property;
    case Property::Caption:
      if (has_caption_) return *property;
      break;
    case Property::Text:
    case Property::ToolTipText: {
      if (!is_object_) break;
      const QObject* object = string_.object.data();
      // A vanished object can't be asked what it has, so the name passes and the caller handles
      // the null pointer.
      if (object == nullptr || HasProperty(*object, *property)) return *property;
      break;
    }
  }
  throw MakeError(kErrNotSupported);
}

bool AdoptedControl::HasCaptionNow() const { return has_caption_ && HasString(string_); }

Text AdoptedControl::Get(TextView property) {
  Text value;
  GetInto(property, value);
  return value;
}

void AdoptedControl::GetInto(TextView name, Text& value) {
  const Property property = Checked(name);
  // Answered from the stored name before the object is touched, so it works even after the object
  // has gone.
  if (property == Property::Name) {
    value.assign(name_);
    return;
  }
  QObject* object = string_.object.data();
  if (object == nullptr) {
    value.clear();
    return;
  }
  if (property == Property::Caption) {
    const std::optional<QString> caption = ReadString(string_);
    // Checked knows only that a caption was adopted; the string itself may be unreadable now,
    // which raises 438 too.
    if (!caption) throw MakeError(kErrNotSupported);
    AssignQString(value, *caption);
    return;
  }
  value = GetProperty(*object, property);
}

bool AdoptedControl::Has(TextView name) {
  const auto property = PropertyCalled(name);
  if (!property) return false;
  switch (*property) {
    case Property::Name:
      return true;
    case Property::Caption:
      return HasCaptionNow();
    case Property::Text:
    case Property::ToolTipText:
      // A vanished object counts as having the property, matching Get, which answers empty text
      // instead of raising.
      return is_object_ && (string_.object.isNull() || HasProperty(*string_.object, *property));
  }
  return false;
}

void AdoptedControl::Let(TextView name, const Text& value) {
  const Property property = Checked(name);
  if (property == Property::Name) throw MakeError(kErrNotSupported);
  QObject* object = string_.object.data();
  if (object == nullptr) return;  // gone: the pass goes on
  if (property == Property::Caption) {
    if (!has_caption_ || !WriteString(string_, value)) throw MakeError(kErrNotSupported);
    return;
  }
  LetProperty(*object, property, value);
}

void AdoptedControl::Call(TextView, const Text&) { throw MakeError(kErrNotSupported); }

}  // namespace runtimelang::forms::qt

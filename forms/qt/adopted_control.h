#pragma once
// One entry of an adopted window's collection: either a QWidget or QAction of someone
// else's window, with its caption and the properties exceptions reach, or one more
// string of it (a tool tip, an item, a placeholder) under a key of its own. It holds the
// object weakly: once the object is gone it keeps its name, has no Caption any more,
// reads "" and ignores writes, so that a pass over the window goes on.

#include <optional>

#include "forms/qt/widget_properties.h"
#include <runtimelang/object.h>

namespace runtimelang::forms::qt {

class AdoptedControl final : public Object {
 public:
  /// The control of `object` itself: Name is `name`, Caption is `caption` if given
  /// (its caption, a page's tab text), Text and ToolTipText what the Qt layer maps them to.
  static AdoptedControl ForObject(QObject& object, TextView name, std::optional<StringRef> caption);
  /// One more string of an object: Name is `key`, Caption the string; nothing else.
  static AdoptedControl ForString(StringRef string, TextView key);

  Text Get(TextView property) override;
  void GetInto(TextView property, Text& value) override;
  bool Has(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;

  /// Set once the collection holds every key: the view stays valid as long as it does.
  void SetName(TextView name) { name_ = name; }

  QObject* object() const { return string_.object.data(); }
  const StringRef& string() const { return string_; }
  bool has_caption() const { return has_caption_; }
  bool is_object() const { return is_object_; }

 private:
  AdoptedControl(StringRef string, TextView name, bool has_caption, bool is_object)
      : string_(std::move(string)), name_(name), has_caption_(has_caption), is_object_(is_object) {}

  /// The property called `name` if this entry has it; raises RuntimeError 438 otherwise.
  Property Checked(TextView name) const;
  bool HasCaptionNow() const;

  StringRef string_;  // the caption's; for the control of an object without one, its object
  TextView name_;
  bool has_caption_;
  bool is_object_;
};

}  // namespace runtimelang::forms::qt

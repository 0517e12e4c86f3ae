#pragma once
// An in-memory realisation of forms and controls, without any toolkit: what the
// engine's tests and benchmarks run on. Controls answer exactly the properties and
// methods of their kind.

#include <memory>
#include <vector>

#include "forms/control_kind.h"
#include <runtimelang/form.h>

namespace runtimelang::forms {

class MemoryControl final : public Object {
 public:
  MemoryControl(Text name, ControlKind kind, Text text = {}, Text tool_tip = {});

  Text Get(TextView property) override;
  void GetInto(TextView property, Text& value) override;
  bool Has(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;

  ControlKind kind() const { return kind_; }
  const Text& name() const { return name_; }
  /// The entries that AddItem put into a list, in order.
  const std::vector<Text>& items() const { return items_; }

 private:
  Text& Slot(Property property);
  /// The slot of the readable property called `property`; raises 438 when the kind lacks it.
  const Text& Readable(TextView property);

  Text name_;
  ControlKind kind_;
  Text caption_, text_, tool_tip_;
  std::vector<Text> items_;
};

class MemoryForm : public Form, private ControlCollection {
 public:
  explicit MemoryForm(Text name, Text caption = {});

  /// Adds a control at the end of the collection and answers it.
  MemoryControl& Add(Text name, ControlKind kind, Text text = {});
  /// Adds any object at the end of the collection (a test double, say).
  Object& Add(std::unique_ptr<Object> control);

  /// The first control called `name`; throws std::out_of_range when there is none.
  MemoryControl& Control(TextView name);

  Text Get(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;
  ControlCollection& Controls() override { return *this; }

 private:
  std::int32_t Count() override;
  Object& Item(std::int16_t index) override;

  Text name_, caption_;
  std::vector<std::unique_ptr<Object>> controls_;
};

}  // namespace runtimelang::forms

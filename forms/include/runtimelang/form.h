#pragma once
// A window of the forms runtime as the engine sees it: an Object with `Name` and
// `Caption`, and the collection of its controls in layout order, menu items included.

#include <cstdint>

#include <runtimelang/export.h>
#include <runtimelang/object.h>

namespace runtimelang::forms {

class RUNTIMELANG_EXPORT ControlCollection {
 public:
  virtual ~ControlCollection() = default;

  /// The number of controls. 32-bit, as the runtime answers it; callers with
  /// 16-bit counters convert it themselves.
  virtual std::int32_t Count() = 0;

  /// The control at `index`, 0 to Count() - 1, in layout order.
  /// Raises RuntimeError 9 for an index outside that range.
  virtual Object& Item(std::int16_t index) = 0;
};

class RUNTIMELANG_EXPORT Form : public Object {
 public:
  /// The form's controls. Touching them loads the form if it is not loaded.
  virtual ControlCollection& Controls() = 0;
};

}  // namespace runtimelang::forms

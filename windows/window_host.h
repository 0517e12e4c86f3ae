#pragma once
// What a realisation provides for one loaded window: the window built from its layout,
// and one host per control in layout order. The Window checks names and kinds before
// it calls, so a host is only asked for what its control's kind has.

#include <cstddef>

#include "windows/color.h"
#include <runtimelang/object.h>

namespace runtimelang::forms {

class ControlHost {
 public:
  virtual ~ControlHost() = default;

  /// `Caption`, `Text` or `ToolTipText` as the control shows it, into `value`.
  virtual void Get(Property property, Text& value) = 0;
  virtual void Let(Property property, const Text& value) = 0;
  /// Adds an entry at the end of a list; nothing is selected by it.
  virtual void AddItem(const Text& item) = 0;
  virtual void SetBackColor(Color color) = 0;
  virtual void SetFontBold(bool bold) = 0;
};

class WindowHost {
 public:
  virtual Text Caption() = 0;
  virtual void SetCaption(const Text& caption) = 0;

  /// The host of the control at `index` of the layout.
  virtual ControlHost& Control(std::size_t index) = 0;

  virtual void Show() = 0;
  /// Shows the window modally; returns once it is closed.
  virtual void ShowModal() = 0;
  virtual bool IsVisible() = 0;

  /// Closes the window and frees it as soon as the toolkit is done with the event at
  /// hand. From here on the host reports no event and is not touched again.
  virtual void Dispose() = 0;

 protected:
  ~WindowHost() = default;  // disposed, never deleted by the window
};

}  // namespace runtimelang::forms

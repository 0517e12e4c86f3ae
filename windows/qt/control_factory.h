#pragma once
// Builds the Qt control for one row of a window's table.

#include <QMenu>
#include <QWidget>
#include <memory>

#include "windows/form_layout.h"
#include "windows/qt/event_sink.h"
#include "windows/qt/qt_control.h"

namespace runtimelang::forms::qt {

/// The control of `layout`, at `index` of its window's table, on `parent` (the client
/// area or a frame). Not for menus and their items.
std::unique_ptr<QtControl> MakeWidgetControl(const ControlLayout& layout, int index,
                                             QWidget* parent, EventSink& sink);

/// The control of the menu `menu`, at `index` of its window's table.
std::unique_ptr<QtControl> MakeMenuControl(QMenu* menu, int index, EventSink& sink);

/// The item `layout` (a menu item or separator) at the end of `menu`.
std::unique_ptr<QtControl> MakeMenuItemControl(const ControlLayout& layout, int index, QMenu* menu,
                                               EventSink& sink);

}  // namespace runtimelang::forms::qt

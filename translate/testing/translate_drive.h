#pragma once
// Translate mode driven as a translator drives it, with real pointer and key events from
// xdotool on a virtual X display. A drive test is a program of its own whose main is
// this library's: its test of the suite `outer` starts it again under xvfb-run with only
// the tests of the suite `on_display`, and only the outer test is CTest's:
//
//   TEST(TranslateDrive, OnAVirtualDisplay) { RunOnVirtualDisplay("TranslateDriveOnDisplay"); }
//   TEST(TranslateDriveOnDisplay, HoverClickTypeAccept) { ASSERT_TRUE(OnVirtualDisplay()); ... }

#include <QLabel>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <runtimelang/qt/translate_mode.h>

namespace runtimelang::translate::testing {

/// How long a drive waits for what a step shows: generous, the machine may be busy.
constexpr int kWaitMs = 10000;

/// Runs this program again on a virtual display with only the tests of the suite
/// `on_display`, and fails unless exactly one of them ran and passed; skips, saying
/// why, where xvfb-run, xdotool or xauth is missing.
void RunOnVirtualDisplay(const char* on_display);
/// Whether this is the run on the virtual display.
bool OnVirtualDisplay();

/// Runs xdotool with `arguments`; false when it fails.
bool Xdotool(const QStringList& arguments);
/// Moves the pointer to `local` of `widget` and waits until it is there.
bool MoveTo(const QWidget& widget, QPoint local);
/// Waits until the mode's editor shows and has taken the keyboard; false when it does not.
bool WaitForEditor(TranslateMode& mode);
/// The mode's information on the entry under the pointer; null before it first shows.
QLabel* Info();

}  // namespace runtimelang::translate::testing

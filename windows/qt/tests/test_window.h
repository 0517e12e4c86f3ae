#pragma once
// Windows for the runtime's tests: one control of every kind, with counters on their
// handlers; and a fixture that gives each test its own program on the Qt toolkit.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <functional>

#include "forms/testing/error_of.h"
#include "windows/program.h"
#include "windows/qt/qt_toolkit.h"
#include "windows/qt/testing/qt_widget_lookup.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt::testing {

class TestWindow : public Window {
 public:
  explicit TestWindow(Program& program);
  static const FormLayout& Layout();

  int loads = 0;
  int unloads = 0;
  bool cancel_unload = false;
  int ok_clicks = 0, no_clicks = 0, menu_clicks = 0;
  std::function<void()> on_ok;  // what cmdOk does besides counting

 private:
  void Form_Load() override { ++loads; }
  void Form_Unload(bool& cancel) override {
    ++unloads;
    cancel = cancel_unload;
  }
};

/// A second window class, with nothing on it.
class EmptyWindow : public Window {
 public:
  explicit EmptyWindow(Program& program);
};

/// A start-up window whose Load event fails.
class FailingWindow : public Window {
 public:
  explicit FailingWindow(Program& program) : Window(program, TestWindow::Layout()) {}

 private:
  void Form_Load() override { throw MakeError(kErrInvalidCall); }
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : toolkit_(u"Test title"), program_(toolkit_) {}

  TestWindow& window() { return program_.Get<TestWindow>(); }
  /// Frees the widgets of unloaded windows, as the event loop would.
  static void FreeDropped() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QtToolkit toolkit_;
  Program program_;
};

}  // namespace runtimelang::forms::qt::testing

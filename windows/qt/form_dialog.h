#pragma once
// One loaded window on Qt: a dialog with the window's menu bar over a client area of
// fixed size, on which the controls stand where the window's table puts them.
//
// Keys. Enter presses the focused command button, or else the default button; Esc
// presses the cancel button. Without such a button the key does nothing: neither
// closes the window by itself.

#include <QDialog>
#include <QPushButton>
#include <memory>
#include <vector>

#include "windows/qt/event_sink.h"
#include "windows/qt/qt_control.h"
#include "windows/window.h"

namespace runtimelang::forms::qt {

class FormDialog final : public QDialog, public WindowHost, public EventSink {
 public:
  explicit FormDialog(Window& window);
  ~FormDialog() override;

  Text Caption() override;
  void SetCaption(const Text& caption) override;
  QtControl& Control(std::size_t index) override { return *controls_[index]; }
  void Show() override;
  void ShowModal() override;
  bool IsVisible() override { return isVisible(); }
  void Dispose() override;

  void Fire(int control, Event event) override;

  /// The widget that holds the controls, below the menu bar.
  QWidget* client() const { return client_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Build();
  void OrderTabs();
  void PlaceOverOwner();

  Window& window_;
  QWidget* client_ = nullptr;
  std::vector<std::unique_ptr<QtControl>> controls_;
  QPushButton* default_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool disposed_ = false;
};

}  // namespace runtimelang::forms::qt

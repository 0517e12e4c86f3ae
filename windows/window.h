#pragma once
// A window class of a program: its layout (data) and its event handlers. The object
// exists once per program (see Program); its widgets exist while it is loaded.
//
// Life cycle. The first touch of its texts or controls loads it: the realisation
// builds it, hidden, from the layout, then Form_Load runs. Unload runs Form_Unload and
// drops the widgets with every text put on them; the next touch loads it anew.
//
// Handlers are bound by control name and event in the constructor of the window
// class; the name "Form" stands for the window's own bare area:
//
//   On(u"Label1", Event::Click, &frmAbout::Label1_Click);
//   On(u"Form", Event::MouseMove, &frmAbout::Form_MouseMove);

#include <cstdint>
#include <functional>
#include <vector>

#include "windows/control.h"
#include "windows/form_layout.h"
#include "windows/window_control.h"
#include "windows/window_host.h"
#include <runtimelang/form.h>

namespace runtimelang::forms {

class Program;
class Toolkit;

enum class Event { Click, MouseMove, MouseDown, MouseUp };

/// What a window needs of the program that holds it; Program is the one owner.
class WindowOwner {
 public:
  /// The program, for handlers that reach its other windows and its runtime.
  virtual Program& program() = 0;
  virtual Toolkit& toolkit() = 0;
  /// Runs `handler` as an event handler at its top.
  virtual void Trap(const std::function<void()>& handler) = 0;
  /// Counts a window that is loaded, and one that is no longer.
  virtual void Loaded() = 0;
  virtual void Unloaded() = 0;

 protected:
  ~WindowOwner() = default;
};

class Window : public Form, private ControlCollection, private ControlOwner {
 public:
  /// Where a realisation reports events of the window's bare area.
  static constexpr int kForm = -1;

  Window(WindowOwner& owner, const FormLayout& layout);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window as the engine sees it: `Name`, `Caption`, its controls. Each loads it.
  Text Get(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;
  ControlCollection& Controls() override;

  /// The first control called `name`; throws std::out_of_range when there is none.
  /// The object stays valid while the window object lives, loaded or not.
  Control& Controls(TextView name);

  /// Loads the window if need be and shows it.
  void Show();
  /// Loads the window if need be and shows it modally: returns when it is closed.
  void ShowModal();
  /// Runs Form_Unload and, unless it cancels, closes the window and drops its widgets.
  /// Does nothing when the window is not loaded.
  void Unload();

  bool IsLoaded() const { return host_ != nullptr; }
  bool IsVisible() const { return host_ != nullptr && host_->IsVisible(); }
  const FormLayout& layout() const { return layout_; }
  Program& program() { return owner_.program(); }

  /// The realisation's window, loading it first.
  WindowHost& Host() override;
  /// The realisation's window, or null when not loaded.
  WindowHost* LoadedHost() { return host_; }

  // Reported by the realisation; each runs as an event handler at its top.
  /// `event` on the control at `control` of the layout, or on kForm.
  void Fire(int control, Event event);
  /// The close box: unloads the window unless Form_Unload cancels; answers whether it
  /// is unloaded.
  bool CloseRequested();

 protected:
  virtual void Form_Load() {}
  virtual void Form_Unload(bool& cancel) { (void)cancel; }

  /// Binds `handler` to `event` of every control called `control` (or of the window for
  /// "Form"). Throws std::out_of_range for a name the layout lacks.
  void On(TextView control, Event event, std::function<void()> handler);

  template <class W>
  void On(TextView control, Event event, void (W::*handler)()) {
    W* self = static_cast<W*>(this);
    On(control, event, std::function<void()>([self, handler] { (self->*handler)(); }));
  }

 private:
  friend class Program;
  /// Drops the widgets without any handler, when the program ends.
  void Drop();

  std::int32_t Count() override;
  Object& Item(std::int16_t index) override;
  void Load();

  struct Binding {
    int control;
    Event event;
    std::function<void()> handler;
  };

  WindowOwner& owner_;
  const FormLayout& layout_;
  // Every control's name, one after another: the engine reads the name of every control
  // of every window, and a table of whole layouts spreads them over far more memory.
  Text names_;
  std::vector<WindowControl> controls_;  // one per control of the layout, for good
  std::vector<Binding> bindings_;
  WindowHost* host_ = nullptr;
  bool unloading_ = false;
};

}  // namespace runtimelang::forms

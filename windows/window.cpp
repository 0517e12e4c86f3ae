/*
 * Keeps a window's lasting object apart from its widgets, which live behind host_ while the window
 * is loaded. Touching a property or the controls goes through Host(), which loads on demand;
 * Unload asks Form_Unload and then drops the host. User actions arrive through Fire and
 * CloseRequested, and both run the window's code under the owner's Trap.
 */
#include "windows/window.h"

#include <stdexcept>
#include <utility>

#include "windows/toolkit.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms {

Window::Window(WindowOwner& owner, const FormLayout& layout) : owner_(owner), layout_(layout) {
  std::size_t letters = 0;
  for (const ControlLayout& control : layout.controls) letters += control.name.size();
  names_.reserve(letters);
  for (const ControlLayout& control : layout.controls) names_ += control.name;
  controls_.reserve(layout.controls.size());
  std::size_t at = 0;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    // The views are taken once names_ is complete, since growing it could move the letters. With
    // "lblAuto" first, the next name starts at 7.
    const TextView name = TextView(names_).substr(at, layout.controls[i].name.size());
    controls_.emplace_back(static_cast<ControlOwner&>(*this), i, layout.controls[i].kind, name);
    at += name.size();
  }
}

Window::~Window() {
  // host_ is cleared before Dispose runs, so a call back into the window finds it unloaded.
  if (host_ != nullptr) std::exchange(host_, nullptr)->Dispose();
}

WindowHost& Window::Host() {
  if (host_ == nullptr) Load();
  return *host_;
}

void Window::Load() {
  // host_ is set before Form_Load, so a handler that touches its own controls does not load the
  // window again.
  host_ = &owner_.toolkit().Build(*this);
  owner_.Loaded();
  Form_Load();
}

Text Window::Get(TextView property) {
  WindowHost& host = Host();
  const auto known = PropertyByName(property);
  if (known == Property::Name) return layout_.name;
  if (known == Property::Caption) return host.Caption();
  throw MakeError(kErrNotSupported);
}

void Window::Let(TextView property, const Text& value) {
  WindowHost& host = Host();
  if (PropertyByName(property) != Property::Caption) throw MakeError(kErrNotSupported);
  host.SetCaption(value);
}

void Window::Call(TextView, const Text&) { throw MakeError(kErrNotSupported); }

ControlCollection& Window::Controls() {
  Host();
  return *this;
}

Control& Window::Controls(TextView name) {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (layout_.controls[i].name == name) return controls_[i];
  }
  throw std::out_of_range("no control " + text::ToUtf8(name) + " on " + text::ToUtf8(layout_.name));
}

std::int32_t Window::Count() { return static_cast<std::int32_t>(controls_.size()); }

Object& Window::Item(std::int16_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= controls_.size()) {
    throw MakeError(kErrSubscript);
  }
  return controls_[static_cast<std::size_t>(index)];
}

void Window::Show() { Host().Show(); }

void Window::ShowModal() { Host().ShowModal(); }

void Window::Unload() {
  // The flag makes an Unload called from within Form_Unload do nothing instead of recursing.
  if (host_ == nullptr || unloading_) return;
  bool cancel = false;
  unloading_ = true;
  try {
    Form_Unload(cancel);
  } catch (...) {
    unloading_ = false;
    throw;
  }
  unloading_ = false;
  if (!cancel) Drop();
}

void Window::Drop() {
  if (host_ == nullptr) return;
  std::exchange(host_, nullptr)->Dispose();
  owner_.Unloaded();
}

void Window::On(TextView control, Event event, std::function<void()> handler) {
  if (control == u"Form") {
    bindings_.push_back({kForm, event, std::move(handler)});
    return;
  }
  bool found = false;
  for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
    if (layout_.controls[i].name != control) continue;
    // The handler is copied, not moved, because several controls may share the name.
    bindings_.push_back({static_cast<int>(i), event, handler});
    found = true;
  }
  if (!found) throw std::out_of_range("no control " + text::ToUtf8(control) + " to bind");
}

void Window::Fire(int control, Event event) {
  for (const Binding& binding : bindings_) {
    if (binding.control == control && binding.event == event) {
      // The first matching binding wins; a later one for the same control and event does not run.
      owner_.Trap(binding.handler);
      return;
    }
  }
}

bool Window::CloseRequested() {
  owner_.Trap([this] { Unload(); });
  return host_ == nullptr;
}

}  // namespace runtimelang::forms

// The smallest program that embeds the engine without a toolkit: one window of two
// controls, an answer for the input boxes, a template written and a language applied.

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <vector>

#include <runtimelang/clsLang.h>
#include <runtimelang/runtime_error.h>

using runtimelang::engine::clsLang;
using runtimelang::forms::ControlCollection;
using runtimelang::forms::Form;
using runtimelang::forms::NullableText;
using runtimelang::forms::Object;
using runtimelang::forms::Runtime;
using runtimelang::forms::RuntimeError;
using runtimelang::forms::Text;
using runtimelang::forms::TextView;
using runtimelang::text::FromUtf8;
using runtimelang::text::ToUtf8;

// A control with a name and a caption; every other property is one it lacks.
class Control : public Object {
 public:
  Control(Text name, Text caption) : properties_{{u"Name", name}, {u"Caption", caption}} {}

  Text Get(TextView property) override { return properties_.at(Known(property)); }
  void Let(TextView property, const Text& value) override {
    if (property == u"Name") throw RuntimeError(438, "Name is read-only");
    properties_.at(Known(property)) = value;
  }
  void Call(TextView, const Text&) override { throw RuntimeError(438, "no such method"); }

 private:
  Text Known(TextView property) const {
    if (!properties_.contains(Text(property))) throw RuntimeError(438, "no such property");
    return Text(property);
  }
  std::map<Text, Text> properties_;
};

// A window is a control that has controls.
class Window : public Form, private ControlCollection {
 public:
  Window(Text name, Text caption) : self_(std::move(name), std::move(caption)) {}
  Control& Add(Text name, Text caption) { return controls_.emplace_back(name, caption); }

  Text Get(TextView property) override { return self_.Get(property); }
  void Let(TextView property, const Text& value) override { self_.Let(property, value); }
  void Call(TextView method, const Text& argument) override { self_.Call(method, argument); }
  ControlCollection& Controls() override { return *this; }

 private:
  std::int32_t Count() override { return static_cast<std::int32_t>(controls_.size()); }
  Object& Item(std::int16_t index) override { return controls_.at(index); }

  Control self_;
  std::deque<Control> controls_;  // stays where it is as controls are added
};

// The services the engine asks of a program: its directory and the two boxes. This one
// answers the template's questions itself, so that it runs without a person.
class ConsoleRuntime : public Runtime {
 public:
  NullableText InputBox(const Text& prompt, const NullableText&, const NullableText&) override {
    const Text answer = answers_.at(asked_++ % answers_.size());
    std::cout << ToUtf8(prompt) << ": " << ToUtf8(answer) << '\n';
    return answer;
  }
  void MsgBox(const Text& text) override { std::cout << ToUtf8(text) << '\n'; }
  Text AppPath() override { return runtimelang::forms::ExecutableDirectory(); }

 private:
  std::vector<Text> answers_{u"English", u"A. Translator"};  // the language, then the author
  std::size_t asked_ = 0;
};

int main() {
  Window hello(u"frmHello", u"Hello");
  Control& greeting = hello.Add(u"lblGreeting", u"Good day!");
  hello.Add(u"cmdClose", u"Close");

  ConsoleRuntime runtime;
  clsLang lang(runtime);
  lang.AddForm(hello);

  lang.SaveLang(u"English.lng");  // a template of what the window shows now
  lang.LoadLang(u"German.lng");   // German.lng lies beside the program
  std::cout << ToUtf8(hello.Get(u"Caption")) << ": " << ToUtf8(greeting.Get(u"Caption")) << " ("
            << ToUtf8(lang.GetLangAuthor(u"German.lng")) << ")\n";
  return greeting.Get(u"Caption") == FromUtf8("Guten Tag!") ? EXIT_SUCCESS : EXIT_FAILURE;
}

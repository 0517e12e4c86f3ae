#pragma once
// The demonstration program on the Qt toolkit, offscreen, in a program directory of
// its own that holds copies of the shipped language files.

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "windows/qt/qt_toolkit.h"
#include "windows/qt/testing/qt_widget_lookup.h"

namespace runtimelang::demo::testing {

using forms::Text;
using forms::TextView;

/// One translatable text of a window: its key in the window's section and what the
/// window shows for it now.
struct Shown {
  Text key;
  Text text;
  friend bool operator==(const Shown&, const Shown&) = default;
  friend void PrintTo(const Shown& shown, std::ostream* out) {
    *out << text::ToUtf8(shown.key) << "=" << text::ToUtf8(shown.text);
  }
};

/// The window's caption, its controls' captions and the program's exception properties,
/// keyed as in a language file, in the order a template lists them.
std::vector<Shown> Translatables(forms::Window& window);

class DemoTest : public ::testing::Test {
 protected:
  DemoTest();
  ~DemoTest() override;

  frmMain& Main() { return program_.Get<frmMain>(); }
  frmAbout& About() { return program_.Get<frmAbout>(); }

  /// Starts as the program does: the main window's Load event, then it is shown.
  void Start();

  template <class W = QWidget>
  W* Widget(forms::Window& window, TextView name) {
    return static_cast<W*>(forms::qt::WidgetOf(window, name));
  }
  /// Chooses `entry` in the language list, as the user does.
  void Choose(const QString& entry);
  /// Clicks the main window's button `name` with the mouse.
  void Click(TextView name);
  /// Opens the about window from the menu; `whileOpen` runs while it is shown, then a
  /// click on its "OK" label closes it.
  void WithAboutOpen(const std::function<void()>& while_open);

  /// The value of `key` in `section` of the language file `name` of the program's directory.
  Text Entry(const std::string& name, TextView section, TextView key) const;
  /// The entries of the language file `name` under the keys of `shown`, in its order.
  std::vector<Shown> Entries(const std::string& name, TextView section,
                             const std::vector<Shown>& shown) const;
  std::string Bytes(const std::string& name) const;
  /// Writes a language file from UTF-8 lines, in Windows-1251 with CR LF line ends.
  void WriteLanguageFile(const std::string& name, const std::vector<std::string>& lines);

  std::filesystem::path dir_;
  forms::qt::QtToolkit toolkit_;
  forms::Program program_;
};

}  // namespace runtimelang::demo::testing

/*
 * Runs the demonstration program for one test in a temporary directory that holds copies of four
 * language files and is deleted afterwards. Start shows the main window, whose Load event lists
 * the language files, so a file a test adds has to be written before it to be offered. Choose,
 * Click and WithAboutOpen then act on the widgets as a user would. Translatables collects what a
 * window shows under language file keys, and Entries reads the same keys from disk, so the two
 * lists can be compared directly.
 */
#include "demo_fixture.h"

#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <fstream>
#include <sstream>

#include "forms/qt/testing/modal_answers.h"
#include "profile/profile_file.h"
#include "text/codepage.h"

namespace runtimelang::demo::testing {
namespace fs = std::filesystem;

namespace {

// The process id, suite and test name keep parallel runs apart; remove_all clears what an earlier
// process with the same id may have left. It needs a running test, since current_test_info is null
// outside one.
fs::path FreshDirectory() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() / ("demo_" + std::to_string(getpid()) + "_" +
                                              test->test_suite_name() + "_" + test->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"Russian.lng", "English.lng", "Ukrainian.lng", "German.lng"}) {
    fs::copy_file(fs::path(DEMO_LANGUAGE_DIR) / name, dir / name);
  }
  return dir;
}

}  // namespace

// Each member needs the one before it: the toolkit takes the directory's path and the program
// takes the toolkit. Their order of declaration in the class must stay the same.
DemoTest::DemoTest()
    : dir_(FreshDirectory()),
      toolkit_(u"Language demo", text::FromUtf8(dir_.string())),
      program_(toolkit_) {}

DemoTest::~DemoTest() { fs::remove_all(dir_); }

void DemoTest::Start() {
  program_.Trap([this] { Main().Show(); });
}

void DemoTest::Choose(const QString& entry) {
  auto* list = Widget<QComboBox>(Main(), u"cmbLang");
  const int index = list->findText(entry);
  // ASSERT_GE leaves only this function, so after a failure here the calling test goes on with the
  // old choice.
  ASSERT_GE(index, 0) << qPrintable(entry) << " is not listed";
  list->setCurrentIndex(index);
}

void DemoTest::Click(TextView name) { QTest::mouseClick(Widget(Main(), name), Qt::LeftButton); }

// The answer is queued before the menu item is triggered, because trigger() returns only once the
// modal window has closed. The last click is what closes it, so `while_open` has to leave the
// window open.
void DemoTest::WithAboutOpen(const std::function<void()>& while_open) {
  forms::qt::testing::ModalAnswers answers;
  answers.Then([&](QWidget* modal) {
    EXPECT_EQ(modal, forms::qt::DialogOf(About()));
    while_open();
    QTest::mouseClick(Widget(About(), u"Label1"), Qt::LeftButton);
  });
  forms::qt::ActionOf(Main(), u"mnuAbout")->trigger();
}

std::vector<Shown> Translatables(forms::Window& window) {
  std::vector<Shown> shown{{u"Caption", window.Get(u"Caption")}};
  forms::ControlCollection& controls = window.Controls();
  for (std::int16_t i = 0; i < controls.Count(); ++i) {
    forms::Object& control = controls.Item(i);
    const Text name = control.Get(u"Name");
    // Layout rows and the control collection share one order, so index i finds the kind of the
    // control just read.
    if (forms::KindHas(window.layout().controls[static_cast<std::size_t>(i)].kind,
                       forms::Property::Caption)) {
      shown.push_back({name, control.Get(u"Caption")});
    }
  }
  // The exceptions that the main window declares.
  for (std::int16_t i = 0; i < controls.Count(); ++i) {
    forms::Object& control = controls.Item(i);
    const Text name = control.Get(u"Name");
    if (name == u"Text1") shown.push_back({name, control.Get(u"Text")});
    if (name == u"cmdApply" || name == u"cmdCancel") {
      shown.push_back({name + u"1", control.Get(u"ToolTipText")});
    }
  }
  return shown;
}

std::string DemoTest::Bytes(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Text DemoTest::Entry(const std::string& name, TextView section, TextView key) const {
  return profile::ProfileFile::Parse(Bytes(name)).Read(section, key);
}

std::vector<Shown> DemoTest::Entries(const std::string& name, TextView section,
                                     const std::vector<Shown>& shown) const {
  std::vector<Shown> entries;
  for (const Shown& text : shown) entries.push_back({text.key, Entry(name, section, text.key)});
  return entries;
}

void DemoTest::WriteLanguageFile(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be read at once.
  std::ofstream(dir_ / name, std::ios::binary) << text::EncodeWindows1251(text::FromUtf8(text));
}

}  // namespace runtimelang::demo::testing

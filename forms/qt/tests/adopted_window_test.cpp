// Someone else's Qt window adopted as it is: which objects are its controls, what each
// kind answers by name, and the engine's load and save over it.

#include <QDialog>
#include <QKeySequence>
#include <memory>

#include "adopted_fixture.h"
#include "adopted_names.h"
#include "forms/qt/qt_text.h"
#include "forms/testing/error_of.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt::testing {
namespace {

// Drives one adopted sample window from both sides: tests read and write its controls by name or
// let the engine load and save language files, then check the Qt widgets themselves. ControlNamed
// is the way from a name to a control; it asks for the collection at each call, takes the first
// match and throws when there is none, so a misspelt name ends the test. Tests that use exceptions
// register them before LoadLang or Template, and a language file is written before it is loaded.
// Later tests add, delete and float widgets to show that the control list follows the living
// window.
Object& ControlNamed(AdoptedWindow& window, TextView name) {
  ControlCollection& controls = window.Controls();
  for (std::int16_t i = 0; i < controls.Count(); ++i) {
    if (controls.Item(i).Get(u"Name") == name) return controls.Item(i);
  }
  throw std::out_of_range("no such control");
}

TEST_F(AdoptedTest, ControlsAreTheNamedWidgetsAndActionsDepthFirstInChildrenOrder) {
  // Not listed: the layouts (no widgets), separators without a name, the menus' own
  // actions, Qt's parts of the tab widget, tool box, tool bar, menu bar and dock widget.
  EXPECT_EQ(NamesOf(adopted_), SampleMainWindow::ControlNames());
  EXPECT_EQ(adopted_.Get(u"Name"), u"MainWindow");
  EXPECT_EQ(adopted_.Get(u"Caption"), u"Settings");
}

TEST_F(AdoptedTest, EachKindAnswersItsPropertiesAndRaises438ForTheOthers) {
  // A null caption or text demands that the property is absent, while u"" demands that it is there
  // and empty. Tool tips have no null case: the separator actionLine has one too, reading "".
  const struct {
    const char16_t* name;
    const char16_t* caption;  // null: none
    const char16_t* text;     // null: none
    const char16_t* tool_tip;
  } cases[] = {
      {u"actionOpen", u"&Open...", nullptr, u"Open a file"},
      {u"actionLine", nullptr, nullptr, u""},
      {u"centralwidget", nullptr, nullptr, u""},
      {u"tabGeneral", u"&General", nullptr, u""},
      {u"groupOptions", u"Options", nullptr, u""},
      {u"checkAutosave", u"&Save automatically", nullptr, u""},
      {u"radioFast", u"&Fast", nullptr, u""},
      {u"labelName", u"&Name:", nullptr, u""},
      {u"editName", nullptr, u"Untitled", u"The name of the file"},
      {u"buttonApply", u"&Apply", nullptr, u"Apply the settings"},
      {u"textNotes", nullptr, u"First line\r\nSecond line", u""},
      {u"plainLog", nullptr, u"Log", u""},
      {u"pageColors", u"Colours", nullptr, u""},
      {u"labelRich", u"<b>Bold</b> &amp; plain", nullptr, u""},
      {u"comboLevel", nullptr, u"Low", u""},  // the chosen item
      {u"menuFile", u"&File", nullptr, u""},
      {u"menuRecent", u"&Recent files", nullptr, u""},
      {u"toolBar", nullptr, nullptr, u""},
      {u"dockWidget", u"Properties", nullptr, u""},
      {u"toolButtonPin", u"Pin", nullptr, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text::ToUtf8(c.name));
    Object& control = ControlNamed(adopted_, c.name);
    EXPECT_EQ(control.Has(u"Caption"), c.caption != nullptr);
    EXPECT_EQ(control.Has(u"Text"), c.text != nullptr);
    // Spelt in lower case on purpose, as is u"caption" below: property names match whatever their
    // case.
    EXPECT_TRUE(control.Has(u"tooltiptext"));
    // A name that no row has, so a Has that answers true to everything fails here.
    EXPECT_FALSE(control.Has(u"Value"));
    if (c.caption != nullptr) {
      EXPECT_EQ(control.Get(u"caption"), c.caption);
    } else {
      // Has and access must agree: where Has is false, reading and writing both raise, and neither
      // is quietly passed over.
      EXPECT_EQ(ErrorOf([&] { control.Get(u"Caption"); }), kErrNotSupported);
      EXPECT_EQ(ErrorOf([&] { control.Let(u"Caption", u"x"); }), kErrNotSupported);
    }
    if (c.text != nullptr) {
      EXPECT_EQ(control.Get(u"Text"), c.text);
    } else {
      EXPECT_EQ(ErrorOf([&] { control.Get(u"Text"); }), kErrNotSupported);
    }
    EXPECT_EQ(control.Get(u"ToolTipText"), c.tool_tip);
    // The name can be read but not written. It is the key of the control's lines in a language
    // file.
    EXPECT_EQ(ErrorOf([&] { control.Let(u"Name", u"renamed"); }), kErrNotSupported);
    // Raised for comboLevel as well, although it holds items.
    EXPECT_EQ(ErrorOf([&] { control.Call(u"AddItem", u"x"); }), kErrNotSupported);
  }
  EXPECT_EQ(ErrorOf([&] { adopted_.Get(u"Text"); }), kErrNotSupported);
  EXPECT_EQ(ErrorOf([&] { adopted_.Let(u"Name", u"x"); }), kErrNotSupported);
}

TEST_F(AdoptedTest, TemplateHoldsTheWindowsCaptionAndEveryControlCaptionInOrder) {
  // The last argument becomes the suffix of the key: 0 gives editName=, 1 gives buttonApply1=.
  // These lines come after those of all controls, so the same text stands twice, as
  // editName.Text=Untitled and again as editName=Untitled.
  lang_.AddException(u"editName", engine::clsLang::exText, 0);
  lang_.AddException(u"buttonApply", engine::clsLang::exToolTipText, 1);
  lang_.AddException(u"actionOpen", engine::clsLang::exToolTipText, 1);
  // Controls without any text, such as centralwidget and actionLine, leave no line, and neither
  // does an empty tool tip. The combo box gives one line for each item, numbered from 0, not just
  // its chosen one.
  EXPECT_EQ(Template(),
            "[General]\r\nLanguage=English\r\nAuthor=Tester\r\n"
            "[MainWindow]\r\nCaption=Settings\r\n"
            "actionOpen=&Open...\r\nactionOpen.ToolTip=Open a file\r\n"
            "actionQuit=&Quit\r\nactionAbout=&About\r\n"
            "tabGeneral=&General\r\ngroupOptions=Options\r\ncheckAutosave=&Save automatically\r\n"
            "radioFast=&Fast\r\nlabelName=&Name:\r\n"
            "editName.Text=Untitled\r\neditName.ToolTip=The name of the file\r\n"
            "tabAdvanced=A&dvanced\r\n"
            "buttonApply=&Apply\r\nbuttonApply.ToolTip=Apply the settings\r\n"
            "textNotes.Text=\"\"\"First line\\r\\nSecond line\"\"\"\r\n"  // line breaks escaped
            "plainLog.Text=Log\r\n"
            "pageColors=Colours\r\nlabelRich=<b>Bold</b> &amp; plain\r\n"
            "comboLevel.Item.0=Low\r\ncomboLevel.Item.1=High\r\n"
            "menuFile=&File\r\nmenuRecent=&Recent files\r\nmenuHelp=&Help\r\n"
            "toolBar.WindowTitle=Tools\r\ndockWidget=Properties\r\ntoolButtonPin=Pin\r\n"
            "actionOpen1=Open a file\r\neditName=Untitled\r\nbuttonApply1=Apply the settings\r\n");
}

TEST_F(AdoptedTest, LoadingAFileShowsItsTextsOnEveryKind) {
  // Some entries must have no effect: actionLine, textNotes and comboLevel have no caption to take
  // them. tabAdvanced has no entry at all.
  WriteLanguage("German.lng",
                "[MainWindow]\r\nCaption=Einstellungen\r\n"
                "actionOpen=Ö&ffnen...\r\nactionOpen1=Eine Datei öffnen\r\nactionLine=Linie\r\n"
                "tabGeneral=&Allgemein\r\ngroupOptions=Optionen\r\n"
                "checkAutosave=Automatisch &speichern\r\nradioFast=&Schnell\r\n"
                "labelName=&Name:\r\neditName=Unbenannt\r\nbuttonApply=&Übernehmen\r\n"
                "buttonApply1=Die Einstellungen übernehmen\r\ntextNotes=Notizen\r\n"
                "pageColors=Farben\r\nlabelRich=<i>Kursiv</i>\r\ncomboLevel=Stufe\r\n"
                "menuFile=&Datei\r\nmenuRecent=&Zuletzt geöffnet\r\ndockWidget=Eigenschaften\r\n");
  // Without these the plain key editName would look for a caption, which a line edit lacks, and
  // buttonApply1 and actionOpen1 would not reach the tool tips.
  lang_.AddException(u"editName", engine::clsLang::exText, 0);
  lang_.AddException(u"buttonApply", engine::clsLang::exToolTipText, 1);
  lang_.AddException(u"actionOpen", engine::clsLang::exToolTipText, 1);
  lang_.LoadLang(u"German.lng");

  EXPECT_EQ(sample_.window.windowTitle(), "Einstellungen");
  EXPECT_EQ(sample_.action_open->text(), "Ö&ffnen...");
  EXPECT_EQ(sample_.action_open->toolTip(), "Eine Datei öffnen");
  EXPECT_TRUE(sample_.action_line->isSeparator());
  // A separator with a text can be drawn as a section heading, so the entry Linie must not get
  // through to the action.
  EXPECT_EQ(sample_.action_line->text(), "");
  EXPECT_EQ(sample_.tab_widget->tabText(0), "&Allgemein");
  EXPECT_EQ(sample_.tab_widget->tabText(1), "A&dvanced");  // no entry: as it was
  EXPECT_EQ(sample_.group_options->title(), "Optionen");
  EXPECT_EQ(sample_.check_autosave->text(), "Automatisch &speichern");
  EXPECT_EQ(sample_.radio_fast->text(), "&Schnell");
  EXPECT_EQ(sample_.edit_name->text(), "Unbenannt");
  EXPECT_EQ(sample_.button_apply->text(), "&Übernehmen");
  EXPECT_EQ(sample_.button_apply->toolTip(), "Die Einstellungen übernehmen");
  EXPECT_EQ(sample_.text_notes->toPlainText(), "First line\nSecond line");  // no exception
  EXPECT_EQ(sample_.tool_box->itemText(0), "Farben");
  EXPECT_EQ(sample_.label_rich->text(), "<i>Kursiv</i>");
  // Stufe is neither chosen nor put in place of an item.
  EXPECT_EQ(sample_.combo_level->currentText(), "Low");
  EXPECT_EQ(sample_.menu_file->title(), "&Datei");
  // The menu bar shows the menu's action, so the title must arrive there too.
  EXPECT_EQ(sample_.menu_file->menuAction()->text(), "&Datei");
  EXPECT_EQ(sample_.menu_recent->title(), "&Zuletzt geöffnet");
  EXPECT_EQ(sample_.dock_widget->windowTitle(), "Eigenschaften");
}

TEST_F(AdoptedTest, AccessKeysKeepTheirMeaningBothWays) {
  // One single and one doubled ampersand: in Ap&ply the key moves from A to P, while A && B shows
  // a plain ampersand and has no access key.
  WriteLanguage("German.lng", "[MainWindow]\r\nbuttonApply=Ap&ply\r\ncheckAutosave=A && B\r\n");
  lang_.LoadLang(u"German.lng");
  EXPECT_EQ(QKeySequence::mnemonic(sample_.button_apply->text()),
            QKeySequence(Qt::ALT | Qt::Key_P));
  EXPECT_EQ(QKeySequence::mnemonic(sample_.check_autosave->text()), QKeySequence());
  // Saving after the load must give both spellings back as they were; a collapsed && would turn
  // into an access key at the next load.
  const std::string saved = Template();
  EXPECT_NE(saved.find("buttonApply=Ap&ply\r\n"), std::string::npos);
  EXPECT_NE(saved.find("checkAutosave=A && B\r\n"), std::string::npos);
}

TEST_F(AdoptedTest, MultiLineTextsBreakLinesWithCrLfBothWays) {
  Object& notes = ControlNamed(adopted_, u"textNotes");
  // CR LF counts as one break and so does a CR alone, giving three lines. Turning each character
  // into a break of its own would leave an empty line after "one".
  notes.Let(u"Text", u"one\r\ntwo\rthree");
  EXPECT_EQ(sample_.text_notes->toPlainText(), "one\ntwo\nthree");
  // Every break reads back as CR LF, so the lone CR does not survive the round trip.
  EXPECT_EQ(notes.Get(u"Text"), u"one\r\ntwo\r\nthree");
  Object& log = ControlNamed(adopted_, u"plainLog");
  log.Let(u"Text", u"a\r\nb");
  EXPECT_EQ(sample_.plain_log->toPlainText(), "a\nb");
}

TEST_F(AdoptedTest, AWidgetMadeAfterAdoptionIsTranslatedByTheNextLoad) {
  WriteLanguage("German.lng", "[MainWindow]\r\nbuttonLater=&Später\r\nactionLater=Auch später\r\n");
  // This load runs before the new widgets exist. A list of controls kept from here would miss them
  // at the second load.
  lang_.LoadLang(u"German.lng");
  auto* later = new QPushButton("&Later", sample_.tab_advanced);
  later->setObjectName("buttonLater");
  auto* action = new QAction("Later too", sample_.menu_help);
  action->setObjectName("actionLater");
  sample_.menu_help->addAction(action);
  lang_.LoadLang(u"German.lng");
  EXPECT_EQ(later->text(), "&Später");
  EXPECT_EQ(action->text(), "Auch später");
}

TEST_F(AdoptedTest, DeletedWidgetsNeverBreakALoadOrASave) {
  WriteLanguage("German.lng",
                "[MainWindow]\r\ncheckAutosave=Speichern\r\nbuttonApply=Anwenden\r\n");
  lang_.AddException(u"editName", engine::clsLang::exText, 0);
  lang_.LoadLang(u"German.lng");
  // Qt deletes children with their parent, so three controls that the first load has seen are gone
  // at once. The exception for editName stays registered and now names a control that no longer
  // exists.
  delete sample_.group_options;  // with the check box and the radio button in it
  delete sample_.edit_name;
  lang_.LoadLang(u"German.lng");
  // The load carries on past the missing controls and still reaches this one.
  EXPECT_EQ(sample_.button_apply->text(), "Anwenden");
  const std::string saved = Template();
  EXPECT_EQ(saved.find("checkAutosave"), std::string::npos);
  // Rules out both editName.Text= and the line that the exception would add.
  EXPECT_EQ(saved.find("editName"), std::string::npos);

  // Deleted between the collection and the access: the control keeps its name, has no
  // caption any more, reads "" and lets writes go.
  ControlCollection& controls = adopted_.Controls();
  // Taken before the deletion and used after it, with no new call of Controls() in between.
  Object& button = ControlNamed(adopted_, u"buttonApply");
  ASSERT_GT(controls.Count(), 0);
  delete sample_.button_apply;
  EXPECT_EQ(button.Get(u"Name"), u"buttonApply");
  // Has depends on the living widget, not only on its kind: the same button had a caption before.
  EXPECT_FALSE(button.Has(u"Caption"));
  EXPECT_EQ(button.Get(u"ToolTipText"), u"");
  // Passes without an error, unlike a Caption written to a living control that has none, which
  // raises.
  button.Let(u"Caption", u"gone");
  button.Let(u"ToolTipText", u"gone");
}

TEST_F(AdoptedTest, ADeletedWindowAnswersWhatItLastShowedAndHasNoControls) {
  auto window = std::make_unique<QWidget>();
  window->setObjectName("frmTool");
  window->setWindowTitle("Tool");
  auto* label = new QLabel("Label", window.get());
  label->setObjectName("labelTool");
  AdoptedWindow tool(*window);
  EXPECT_EQ(tool.Controls().Count(), 1);
  EXPECT_EQ(tool.Get(u"Caption"), u"Tool");
  // Takes the label along, as the window is its parent.
  window.reset();
  EXPECT_EQ(tool.widget(), nullptr);
  EXPECT_EQ(tool.Get(u"Name"), u"frmTool");
  EXPECT_EQ(tool.Get(u"Caption"), u"Tool");
  tool.Let(u"Caption", u"ignored");
  EXPECT_EQ(tool.Controls().Count(), 0);
  // Index 0 was valid while the label lived; on the empty collection it raises a subscript error.
  EXPECT_EQ(ErrorOf([&] { tool.Controls().Item(0); }), kErrSubscript);
}

TEST_F(AdoptedTest, ADialogMadeWithTheWindowAsParentIsAWindowOfItsOwnAFloatingPartIsNot) {
  // Its parent makes the dialog a child of the main window in Qt's object tree, so a search
  // through all children would find buttonFind as well.
  auto* dialog = new QDialog(&sample_.window);
  dialog->setObjectName("dlgFind");
  dialog->setWindowTitle("Find");
  auto* find = new QPushButton("&Find", dialog);
  find->setObjectName("buttonFind");
  EXPECT_EQ(NamesOf(adopted_), SampleMainWindow::ControlNames());
  // A floating dock widget is a top-level window just as the dialog is, so being a window is not
  // enough to leave something out of the list.
  sample_.dock_widget->setFloating(true);
  sample_.tool_bar->setWindowFlags(Qt::Tool);  // as it is while it floats
  EXPECT_EQ(NamesOf(adopted_), SampleMainWindow::ControlNames());

  AdoptedWindow adopted_dialog(*dialog);
  // The engine now holds two forms, and each takes the section that bears its own name, here
  // [dlgFind].
  lang_.AddForm(adopted_dialog);
  WriteLanguage("German.lng", "[dlgFind]\r\nCaption=Suchen\r\nbuttonFind=&Suchen\r\n");
  lang_.LoadLang(u"German.lng");
  EXPECT_EQ(dialog->windowTitle(), "Suchen");
  EXPECT_EQ(find->text(), "&Suchen");
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing

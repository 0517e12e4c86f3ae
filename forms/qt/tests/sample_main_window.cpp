/*
 * Builds a sample main window in three passes: the objects are made and nested, the actions are
 * placed in menus and tool bar, and the texts are set last. The window member owns the tree
 * through Qt's parent links, so the stored pointers delete nothing and are meant to be used while
 * the struct lives. ControlNames repeats the object names in creation order, so a control added,
 * renamed or moved in the constructor must be changed there too.
 */
#include "sample_main_window.h"

#include <QVBoxLayout>

namespace runtimelang::forms::qt::testing {
namespace {

// The caller names W, and P is deduced so that the parent reaches W's constructor with its own
// pointer type. A bare nullptr would leave P undeduced, hence the casts where a page starts
// without a parent.
template <class W, class P>
W* Named(P* parent, const char* name) {
  auto* made = new W(parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

}  // namespace

SampleMainWindow::SampleMainWindow() {
  window.setObjectName("MainWindow");
  window.setWindowTitle("Settings");
  action_open = Named<QAction>(&window, "actionOpen");
  action_quit = Named<QAction>(&window, "actionQuit");
  action_line = Named<QAction>(&window, "actionLine");
  // This separator has a name and so stands in ControlNames, unlike those that addSeparator makes
  // below.
  action_line->setSeparator(true);
  action_about = Named<QAction>(&window, "actionAbout");

  centralwidget = Named<QWidget>(&window, "centralwidget");
  auto* layout = new QVBoxLayout(centralwidget);
  tab_widget = Named<QTabWidget>(centralwidget, "tabWidget");
  // Parentless at first; addTab below hands the page to the tab widget, which then owns it. The
  // tool box page and the dock contents are taken over in the same way.
  tab_general = Named<QWidget>(static_cast<QWidget*>(nullptr), "tabGeneral");
  group_options = Named<QGroupBox>(tab_general, "groupOptions");
  check_autosave = Named<QCheckBox>(group_options, "checkAutosave");
  radio_fast = Named<QRadioButton>(group_options, "radioFast");
  label_name = Named<QLabel>(tab_general, "labelName");
  edit_name = Named<QLineEdit>(tab_general, "editName");
  tab_widget->addTab(tab_general, QString());
  tab_advanced = Named<QWidget>(static_cast<QWidget*>(nullptr), "tabAdvanced");
  button_apply = Named<QPushButton>(tab_advanced, "buttonApply");
  text_notes = Named<QTextEdit>(tab_advanced, "textNotes");
  plain_log = Named<QPlainTextEdit>(tab_advanced, "plainLog");
  tab_widget->addTab(tab_advanced, QString());
  layout->addWidget(tab_widget);
  tool_box = Named<QToolBox>(centralwidget, "toolBox");
  page_colors = Named<QWidget>(static_cast<QWidget*>(nullptr), "pageColors");
  label_rich = Named<QLabel>(page_colors, "labelRich");
  tool_box->addItem(page_colors, QString());
  layout->addWidget(tool_box);
  combo_level = Named<QComboBox>(centralwidget, "comboLevel");
  layout->addWidget(combo_level);
  window.setCentralWidget(centralwidget);

  menubar = Named<QMenuBar>(&window, "menubar");
  menu_file = Named<QMenu>(menubar, "menuFile");
  // The parent gives this menu an owner, not a place: it shows as a submenu because its menuAction
  // is added to menu_file below.
  menu_recent = Named<QMenu>(menu_file, "menuRecent");
  menu_help = Named<QMenu>(menubar, "menuHelp");
  window.setMenuBar(menubar);
  statusbar = Named<QStatusBar>(&window, "statusbar");
  window.setStatusBar(statusbar);
  tool_bar = Named<QToolBar>(&window, "toolBar");
  window.addToolBar(Qt::TopToolBarArea, tool_bar);
  dock_widget = Named<QDockWidget>(&window, "dockWidget");
  dock_contents = Named<QWidget>(static_cast<QWidget*>(nullptr), "dockContents");
  tool_button_pin = Named<QToolButton>(dock_contents, "toolButtonPin");
  dock_widget->setWidget(dock_contents);
  window.addDockWidget(Qt::LeftDockWidgetArea, dock_widget);

  menubar->addAction(menu_file->menuAction());
  menubar->addAction(menu_help->menuAction());
  menu_file->addAction(action_open);
  menu_file->addAction(menu_recent->menuAction());
  menu_file->addSeparator();
  menu_file->addAction(action_line);
  menu_file->addAction(action_quit);
  menu_help->addAction(action_about);
  // The same action object as in the File menu, so one text and one tool tip serve both places.
  tool_bar->addAction(action_open);
  tool_bar->addSeparator();
  tool_bar->addAction(action_quit);

  // What retranslateUi would set.
  action_open->setText("&Open...");
  action_open->setToolTip("Open a file");
  action_quit->setText("&Quit");
  action_about->setText("&About");
  // Titles go by index, so the order of the addTab calls decides which page gets which: 0 is
  // tab_general, 1 is tab_advanced.
  tab_widget->setTabText(0, "&General");
  tab_widget->setTabText(1, "A&dvanced");
  group_options->setTitle("Options");
  check_autosave->setText("&Save automatically");
  radio_fast->setText("&Fast");
  label_name->setText("&Name:");
  // With a buddy, the ampersand in the label's text becomes a shortcut that moves the focus to the
  // field; without one, the label would show it literally.
  label_name->setBuddy(edit_name);
  edit_name->setText("Untitled");
  edit_name->setToolTip("The name of the file");
  button_apply->setText("&Apply");
  button_apply->setToolTip("Apply the settings");
  text_notes->setPlainText("First line\nSecond line");
  plain_log->setPlainText("Log");
  tool_box->setItemText(0, "Colours");
  label_rich->setText("<b>Bold</b> &amp; plain");
  combo_level->addItems({"Low", "High"});
  menu_file->setTitle("&File");
  menu_recent->setTitle("&Recent files");
  menu_help->setTitle("&Help");
  tool_bar->setWindowTitle("Tools");
  dock_widget->setWindowTitle("Properties");
  tool_button_pin->setText("Pin");
}

// A parent comes before its children: tabGeneral, then groupOptions with its two buttons, then
// labelName. The window itself is not listed.
std::vector<std::string> SampleMainWindow::ControlNames() {
  return {"actionOpen", "actionQuit", "actionLine",   "actionAbout",   "centralwidget",
          "tabWidget",  "tabGeneral", "groupOptions", "checkAutosave", "radioFast",
          "labelName",  "editName",   "tabAdvanced",  "buttonApply",   "textNotes",
          "plainLog",   "toolBox",    "pageColors",   "labelRich",     "comboLevel",
          "menubar",    "menuFile",   "menuRecent",   "menuHelp",      "statusbar",
          "toolBar",    "dockWidget", "dockContents", "toolButtonPin"};
}

}  // namespace runtimelang::forms::qt::testing

#include "sample_main_window.h"

#include <QVBoxLayout>

namespace runtimelang::forms::qt::testing {
namespace {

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
  actionOpen = Named<QAction>(&window, "actionOpen");
  actionQuit = Named<QAction>(&window, "actionQuit");
  actionLine = Named<QAction>(&window, "actionLine");
  actionLine->setSeparator(true);
  actionAbout = Named<QAction>(&window, "actionAbout");

  centralwidget = Named<QWidget>(&window, "centralwidget");
  auto* layout = new QVBoxLayout(centralwidget);
  tabWidget = Named<QTabWidget>(centralwidget, "tabWidget");
  tabGeneral = Named<QWidget>(static_cast<QWidget*>(nullptr), "tabGeneral");
  groupOptions = Named<QGroupBox>(tabGeneral, "groupOptions");
  checkAutosave = Named<QCheckBox>(groupOptions, "checkAutosave");
  radioFast = Named<QRadioButton>(groupOptions, "radioFast");
  labelName = Named<QLabel>(tabGeneral, "labelName");
  editName = Named<QLineEdit>(tabGeneral, "editName");
  tabWidget->addTab(tabGeneral, QString());
  tabAdvanced = Named<QWidget>(static_cast<QWidget*>(nullptr), "tabAdvanced");
  buttonApply = Named<QPushButton>(tabAdvanced, "buttonApply");
  textNotes = Named<QTextEdit>(tabAdvanced, "textNotes");
  plainLog = Named<QPlainTextEdit>(tabAdvanced, "plainLog");
  tabWidget->addTab(tabAdvanced, QString());
  layout->addWidget(tabWidget);
  toolBox = Named<QToolBox>(centralwidget, "toolBox");
  pageColors = Named<QWidget>(static_cast<QWidget*>(nullptr), "pageColors");
  labelRich = Named<QLabel>(pageColors, "labelRich");
  toolBox->addItem(pageColors, QString());
  layout->addWidget(toolBox);
  comboLevel = Named<QComboBox>(centralwidget, "comboLevel");
  layout->addWidget(comboLevel);
  window.setCentralWidget(centralwidget);

  menubar = Named<QMenuBar>(&window, "menubar");
  menuFile = Named<QMenu>(menubar, "menuFile");
  menuRecent = Named<QMenu>(menuFile, "menuRecent");
  menuHelp = Named<QMenu>(menubar, "menuHelp");
  window.setMenuBar(menubar);
  statusbar = Named<QStatusBar>(&window, "statusbar");
  window.setStatusBar(statusbar);
  toolBar = Named<QToolBar>(&window, "toolBar");
  window.addToolBar(Qt::TopToolBarArea, toolBar);
  dockWidget = Named<QDockWidget>(&window, "dockWidget");
  dockContents = Named<QWidget>(static_cast<QWidget*>(nullptr), "dockContents");
  toolButtonPin = Named<QToolButton>(dockContents, "toolButtonPin");
  dockWidget->setWidget(dockContents);
  window.addDockWidget(Qt::LeftDockWidgetArea, dockWidget);

  menubar->addAction(menuFile->menuAction());
  menubar->addAction(menuHelp->menuAction());
  menuFile->addAction(actionOpen);
  menuFile->addAction(menuRecent->menuAction());
  menuFile->addSeparator();
  menuFile->addAction(actionLine);
  menuFile->addAction(actionQuit);
  menuHelp->addAction(actionAbout);
  toolBar->addAction(actionOpen);
  toolBar->addSeparator();
  toolBar->addAction(actionQuit);

  // What retranslateUi would set.
  actionOpen->setText("&Open...");
  actionOpen->setToolTip("Open a file");
  actionQuit->setText("&Quit");
  actionAbout->setText("&About");
  tabWidget->setTabText(0, "&General");
  tabWidget->setTabText(1, "A&dvanced");
  groupOptions->setTitle("Options");
  checkAutosave->setText("&Save automatically");
  radioFast->setText("&Fast");
  labelName->setText("&Name:");
  labelName->setBuddy(editName);
  editName->setText("Untitled");
  editName->setToolTip("The name of the file");
  buttonApply->setText("&Apply");
  buttonApply->setToolTip("Apply the settings");
  textNotes->setPlainText("First line\nSecond line");
  plainLog->setPlainText("Log");
  toolBox->setItemText(0, "Colours");
  labelRich->setText("<b>Bold</b> &amp; plain");
  comboLevel->addItems({"Low", "High"});
  menuFile->setTitle("&File");
  menuRecent->setTitle("&Recent files");
  menuHelp->setTitle("&Help");
  toolBar->setWindowTitle("Tools");
  dockWidget->setWindowTitle("Properties");
  toolButtonPin->setText("Pin");
}

std::vector<std::string> SampleMainWindow::ControlNames() {
  return {"actionOpen", "actionQuit", "actionLine",   "actionAbout",   "centralwidget",
          "tabWidget",  "tabGeneral", "groupOptions", "checkAutosave", "radioFast",
          "labelName",  "editName",   "tabAdvanced",  "buttonApply",   "textNotes",
          "plainLog",   "toolBox",    "pageColors",   "labelRich",     "comboLevel",
          "menubar",    "menuFile",   "menuRecent",   "menuHelp",      "statusbar",
          "toolBar",    "dockWidget", "dockContents", "toolButtonPin"};
}

}  // namespace runtimelang::forms::qt::testing

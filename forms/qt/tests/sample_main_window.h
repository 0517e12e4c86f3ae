#pragma once
// A main window built as the code that Designer generates from a .ui file builds it:
// actions first, then the central widget with its tab pages, tool box and fields, the
// menu bar with a submenu and separators, a status bar, a tool bar and a dock widget;
// objects named as Designer names them, a few (layouts, separators) left unnamed.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <string>
#include <vector>

namespace runtimelang::forms::qt::testing {

struct SampleMainWindow {
  SampleMainWindow();

  /// The names of the controls an adopted window lists, in its order.
  static std::vector<std::string> ControlNames();

  QMainWindow window;
  QAction* actionOpen;
  QAction* actionQuit;
  QAction* actionLine;  // a separator with a name
  QAction* actionAbout;
  QWidget* centralwidget;
  QTabWidget* tabWidget;
  QWidget* tabGeneral;
  QGroupBox* groupOptions;
  QCheckBox* checkAutosave;
  QRadioButton* radioFast;
  QLabel* labelName;
  QLineEdit* editName;
  QWidget* tabAdvanced;
  QPushButton* buttonApply;
  QTextEdit* textNotes;
  QPlainTextEdit* plainLog;
  QToolBox* toolBox;
  QWidget* pageColors;
  QLabel* labelRich;
  QComboBox* comboLevel;
  QMenuBar* menubar;
  QMenu* menuFile;
  QMenu* menuRecent;
  QMenu* menuHelp;
  QStatusBar* statusbar;
  QToolBar* toolBar;
  QDockWidget* dockWidget;
  QWidget* dockContents;
  QToolButton* toolButtonPin;
};

}  // namespace runtimelang::forms::qt::testing

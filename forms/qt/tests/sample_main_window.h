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
  QAction* action_open;
  QAction* action_quit;
  QAction* action_line;  // a separator with a name
  QAction* action_about;
  QWidget* centralwidget;
  QTabWidget* tab_widget;
  QWidget* tab_general;
  QGroupBox* group_options;
  QCheckBox* check_autosave;
  QRadioButton* radio_fast;
  QLabel* label_name;
  QLineEdit* edit_name;
  QWidget* tab_advanced;
  QPushButton* button_apply;
  QTextEdit* text_notes;
  QPlainTextEdit* plain_log;
  QToolBox* tool_box;
  QWidget* page_colors;
  QLabel* label_rich;
  QComboBox* combo_level;
  QMenuBar* menubar;
  QMenu* menu_file;
  QMenu* menu_recent;
  QMenu* menu_help;
  QStatusBar* statusbar;
  QToolBar* tool_bar;
  QDockWidget* dock_widget;
  QWidget* dock_contents;
  QToolButton* tool_button_pin;
};

}  // namespace runtimelang::forms::qt::testing

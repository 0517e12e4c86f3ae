#pragma once
// A QMenu or a QComboBox kept as the list of languages to choose from: filled anew
// whenever the list changes (so never twice the same entry), the language in use
// checked or current, and a choice of the user's loaded. Each lives as long as its widget.

#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QPointer>

#include <runtimelang/qt/languages.h>

namespace runtimelang::qt {

class LanguageMenu final : public QObject {
 public:
  LanguageMenu(QMenu& menu, Languages& languages);

 private:
  void Fill();
  void Check();

  QMenu& menu_;
  Languages& languages_;
  QActionGroup* group_;  // the menu's entries for languages, owned by this object
};

class LanguageComboBox final : public QObject {
 public:
  LanguageComboBox(QComboBox& combo, Languages& languages);

 private:
  void Fill();
  void Select();

  QComboBox& combo_;
  Languages& languages_;
};

}  // namespace runtimelang::qt

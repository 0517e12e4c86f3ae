// Start-up: the main window's Load event registers both windows, lists the language
// files and applies "Russian.lng" before the main window is first seen.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenuBar>
#include <optional>

#include "demo_fixture.h"

namespace runtimelang::demo::testing {
namespace {

using StartupTest = DemoTest;

// What both windows show at the moment the main window is first shown.
class FirstSight final : public QObject {
 public:
  // Installed on the application object, the filter sees an event before the window it is meant
  // for does, so the snapshot is taken before the dialog handles its Show.
  FirstSight(frmMain& main, frmAbout& about) : main_(main), about_(about) {
    qApp->installEventFilter(this);
  }
  ~FirstSight() override { qApp->removeEventFilter(this); }

  struct Sight {
    bool about_loaded = false, about_visible = false;
    std::vector<Shown> main, about;
  };
  // Empty until the main dialog's first Show event; later ones leave it as it is.
  std::optional<Sight> sight;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !sight && watched == forms::qt::DialogOf(main_)) {
      Sight seen{.about_loaded = about_.IsLoaded(), .about_visible = about_.IsVisible()};
      seen.main = Translatables(main_);
      if (seen.about_loaded) seen.about = Translatables(about_);  // never load it here
      sight = seen;
    }
    // False lets the event go on to its receiver, so watching does not change the start.
    return false;
  }

 private:
  frmMain& main_;
  frmAbout& about_;
};

TEST_F(StartupTest, BothWindowsCarryRussianBeforeTheMainWindowIsFirstSeen) {
  // Has to exist before Start(), or the first Show event would pass unrecorded.
  FirstSight first(Main(), About());
  Start();
  // Stops the test on failure, since the lines below dereference the optional.
  ASSERT_TRUE(first.sight.has_value()) << "the main window was never shown";
  EXPECT_TRUE(first.sight->about_loaded);
  EXPECT_FALSE(first.sight->about_visible);

  EXPECT_EQ(first.sight->main, Entries("Russian.lng", u"frmMain", first.sight->main));
  EXPECT_EQ(first.sight->about, Entries("Russian.lng", u"frmAbout", first.sight->about));
  EXPECT_EQ(first.sight->main.size(), 25u) << "the caption, 21 captions, Text1, two tooltips";
  EXPECT_EQ(first.sight->about.size(), 4u);
  EXPECT_EQ(first.sight->main[0].text, u"Quorvane приложение");
  EXPECT_EQ(first.sight->main.back(), (Shown{u"cmdApply1", u"Сохранить все изменения и выйти"}));
}

TEST_F(StartupTest, ListsTheShippedLanguagesAndChoosesNone) {
  Start();
  auto* list = Widget<QComboBox>(Main(), u"cmbLang");
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  // Sorted so that the check does not depend on the order in which the files were listed.
  entries.sort();
  EXPECT_EQ(entries, (QStringList{"English.lng", "German.lng", "Russian.lng", "Ukrainian.lng"}));
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(Main().Controls(u"cmbLang").Get(u"Text"), u"");
}

TEST_F(StartupTest, FocusIsOnApplyAndOnlyTheMainWindowHasATaskbarButton) {
  Start();
  QDialog* main = forms::qt::DialogOf(Main());
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->focusWidget(), Widget(Main(), u"cmdApply"));

  // An ordinary Qt::Window gets a taskbar button, a Qt::Tool normally does not. windowType()
  // leaves out the hint bits, so the buttons are checked through windowFlags().
  EXPECT_EQ(main->windowType(), Qt::Window);
  EXPECT_FALSE(main->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(forms::qt::DialogOf(About())->windowType(), Qt::Tool);

  QWidget* client = forms::qt::ClientOf(Main());
  EXPECT_EQ(client->size(), QSize(325, 145));
  // The client area lies below the menu bar. QRect::bottom() is the last row inside the rectangle:
  // a bar 22 pixels high at y 0 has bottom 21, and a client at y 22 passes.
  EXPECT_GE(client->y(), main->findChild<QMenuBar*>()->geometry().bottom());
}

}  // namespace
}  // namespace runtimelang::demo::testing

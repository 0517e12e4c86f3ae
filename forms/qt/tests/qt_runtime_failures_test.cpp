// A program without the Qt face hears from QtRuntime of what the engine could not do:
// a language file it could not apply or write, and a key two controls would share.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <vector>

#include "forms/qt/qt_text.h"
#include "forms/qt/testing/modal_answers.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/qt/qt_runtime.h>

namespace runtimelang::forms::qt::testing {
namespace {

struct Heard {
  Text file;
  Text reason;
};

// An engine over one adopted dialog, whose runtime tells `heard` of every failure.
struct Engine {
  explicit Engine(const QTemporaryDir& dir) : runtime(u"t", FromQString(dir.path())) {
    dialog.setObjectName("dlgFind");
    auto* button = new QPushButton("Find", &dialog);
    button->setObjectName("btnFind");
    const auto hear = [](std::vector<Heard>& list) {
      return [&list](const Text& file, const Text& reason) { list.push_back({file, reason}); };
    };
    runtime.SetWriteFailed(hear(write_failed));
    runtime.SetLoadFailed(hear(load_failed));
    runtime.SetKeyCollided(hear(key_collided));
    lang.AddForm(adopted);
  }
  QDialog dialog;
  AdoptedWindow adopted{dialog};
  QtRuntime runtime;
  engine::clsLang lang{runtime};
  std::vector<Heard> write_failed, load_failed, key_collided;
};

TEST(QtRuntimeFailuresTest, FailedWritesLoadsAndCollisionsReachTheirCallbacks) {
  QTemporaryDir dir;
  QFile file(dir.filePath("en.lng"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[dlgFind]\nCaption=Find it\n");
  file.close();
  Engine engine(dir);

  engine.lang.LoadLang(u"missing.lng");
  ASSERT_EQ(engine.load_failed.size(), 1u);
  EXPECT_NE(engine.load_failed[0].file.find(u"missing.lng"), Text::npos);
  EXPECT_FALSE(engine.load_failed[0].reason.empty());

  {
    ModalAnswers answers;
    answers.Then(Type("English")).Then(Type("Jane"));
    engine.lang.SaveLang(u"en.lng\\new.lng");  // a file stands where a folder should
  }
  ASSERT_EQ(engine.write_failed.size(), 1u);
  EXPECT_FALSE(engine.write_failed[0].reason.empty());

  engine.dialog.findChild<QPushButton*>("btnFind")->setObjectName("caption");
  engine.lang.LoadLang(u"en.lng");
  EXPECT_EQ(engine.dialog.windowTitle(), "Find it");
  EXPECT_EQ(engine.key_collided.size(), 1u);
  EXPECT_EQ(engine.load_failed.size(), 1u);  // nothing else to hear of
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing

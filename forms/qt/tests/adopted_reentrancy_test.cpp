// A slot of an adopted window's widget that loads a language again, or deletes and
// adopts windows, while a LoadLang is setting that widget's text.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "forms/testing/memory_runtime.h"
#include "testing/scratch_directory.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {
namespace {

// Checks what a LoadLang does when a textChanged slot, fired by that load's own setText, calls
// back into the engine. The fixture registers one dialog and writes two language files; each test
// connects a slot, loads ru.lng and expects the texts of de.lng at the end. Members are destroyed
// in reverse order, so the adopted window goes before the dialog it wraps.
class AdoptedReentrancyTest : public ::testing::Test {
 protected:
  AdoptedReentrancyTest() : runtime_(text::FromUtf8(scratch_.path().string())), lang_(runtime_) {
    dialog_->setObjectName("dlgMain");
    auto* layout = new QVBoxLayout(dialog_.get());
    text_ = new QLineEdit(dialog_.get());
    text_->setObjectName("Text1");
    layout->addWidget(text_);
    adopted_ = std::make_unique<AdoptedWindow>(*dialog_);
    lang_.AddForm(*adopted_);
    lang_.AddException(u"Text1", engine::clsLang::exText);
    // The number is appended to the name to form the key: Text1 with 1 is read from Text11, Label9
    // with 1 from Label91.
    lang_.AddException(u"Text1", engine::clsLang::exToolTipText, 1);
    lang_.AddException(u"Label9", engine::clsLang::exToolTipText, 1);
    scratch_.Write("ru.lng", "\xEF\xBB\xBF[dlgMain]\r\nText1=поле\r\nText11=подсказка\r\n");
    scratch_.Write(
        "de.lng",
        "\xEF\xBB\xBF[dlgMain]\r\nText1=Feld\r\nText11=Tipp\r\nLabel9=Neu\r\nLabel91=Neu-Tipp\r\n");
  }

  runtimelang::testing::ScratchDirectory scratch_;
  MemoryRuntime runtime_;
  engine::clsLang lang_;
  std::unique_ptr<QDialog> dialog_ = std::make_unique<QDialog>();
  QLineEdit* text_ = nullptr;
  std::unique_ptr<AdoptedWindow> adopted_;
};

TEST_F(AdoptedReentrancyTest, ALoadFromTextChangedThatAddsAWidgetRunsAfterTheRunningLoad) {
  QObject::connect(text_, &QLineEdit::textChanged, [&] {
    // Loading de.lng changes the text to Feld and fires this slot again; the label then exists,
    // which ends the recursion.
    if (dialog_->findChild<QLabel*>("Label9") != nullptr) return;
    auto* label = new QLabel("design", dialog_.get());
    label->setObjectName("Label9");
    dialog_->layout()->addWidget(label);
    lang_.LoadLang(u"de.lng");  // the window's controls are collected anew for it
  });
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(text_->text(), QString("Feld"));
  // A ru.lng string written after the nested load's would leave подсказка here.
  EXPECT_EQ(text_->toolTip(), QString("Tipp"));
  const auto* label = dialog_->findChild<QLabel*>("Label9");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QString("Neu"));
  EXPECT_EQ(label->toolTip(), QString("Neu-Tipp"));
}

TEST_F(AdoptedReentrancyTest, AWindowDeletedAndAnotherAdoptedFromTheSlotAreLeftAndTakenInTurn) {
  QDialog other;
  other.setObjectName("dlgMain");
  auto* other_text = new QLineEdit(&other);
  other_text->setObjectName("Text1");
  AdoptedWindow other_adopted(other);
  QObject::connect(text_, &QLineEdit::textChanged, [&] {
    // The engine drops the form while the reference is still valid, before the adopted window and
    // then its dialog go.
    lang_.RemoveForm(*adopted_);
    adopted_.reset();
    dialog_.release()->deleteLater();  // its widget is still inside setText
    lang_.AddForm(other_adopted);
    lang_.LoadLang(u"de.lng");
  });
  lang_.LoadLang(u"ru.lng");
  // No event loop runs here, so the deferred deletion is delivered by hand; text_ dangles
  // afterwards.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(other_text->text(), QString("Feld"));
  EXPECT_EQ(other_text->toolTip(), QString("Tipp"));
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing

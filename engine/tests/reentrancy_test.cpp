// LoadLang and SaveLang called from inside one (a slot that a text change set off),
// and windows added and removed meanwhile.

#include <map>
#include <memory>
#include <utility>

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

/// A window that makes its controls anew each time it is asked for them, as an adopted
/// window does once its tree changed: what an earlier call returned is freed then. Its
/// controls have a Text and a ToolTipText; setting either runs the window's on_let.
class RebuildingForm final : public forms::Form, private forms::ControlCollection {
 public:
  explicit RebuildingForm(Text name) : name_(std::move(name)) {}

  void AddControl(const Text& name) { order_.push_back(name), texts_[name]; }
  const Text& TextOf(const Text& name, const Text& property) { return texts_[name][property]; }

  Text Get(forms::TextView property) override {
    if (property == u"Name") return name_;
    if (property == u"Caption") return caption_;
    throw forms::MakeError(forms::kErrNotSupported);
  }
  void Let(forms::TextView property, const Text& value) override {
    if (property != u"Caption") throw forms::MakeError(forms::kErrNotSupported);
    caption_ = value;
  }
  void Call(forms::TextView, const Text&) override {
    throw forms::MakeError(forms::kErrNotSupported);
  }
  forms::ControlCollection& Controls() override {
    controls_.clear();
    for (const Text& name : order_) controls_.push_back(std::make_unique<View>(*this, name));
    return *this;
  }

  std::function<void(const Text& control)> on_let;

 private:
  class View final : public forms::Object {
   public:
    View(RebuildingForm& form, Text name) : form_(form), name_(std::move(name)) {}
    Text Get(forms::TextView property) override {
      if (property == u"Name") return name_;
      if (property == u"Text" || property == u"ToolTipText") {
        return form_.texts_[name_][Text(property)];
      }
      throw forms::MakeError(forms::kErrNotSupported);
    }
    void Let(forms::TextView property, const Text& value) override {
      if (property != u"Text" && property != u"ToolTipText") {
        throw forms::MakeError(forms::kErrNotSupported);
      }
      form_.texts_[name_][Text(property)] = value;
      // A copy runs, so that a handler that deletes the window does not free itself.
      if (const auto handler = form_.on_let) handler(name_);
    }
    void Call(forms::TextView, const Text&) override {
      throw forms::MakeError(forms::kErrNotSupported);
    }

   private:
    RebuildingForm& form_;
    Text name_;
  };

  std::int32_t Count() override { return static_cast<std::int32_t>(controls_.size()); }
  Object& Item(std::int16_t index) override {
    return *controls_.at(static_cast<std::size_t>(index));
  }

  Text name_, caption_ = u"design";
  std::vector<Text> order_;
  std::map<Text, std::map<Text, Text>> texts_;
  std::vector<std::unique_ptr<View>> controls_;
};

class ReentrancyTest : public EngineTest {
 protected:
  ReentrancyTest() {
    form_->AddControl(u"Text1");
    lang_.AddForm(*form_);
    lang_.AddException(u"Text1", clsLang::exText);
    lang_.AddException(u"Text1", clsLang::exToolTipText, 1);
    lang_.AddException(u"Text2", clsLang::exText);
    WriteLanguageFile("ru.lng",
                      "[frmMain]\nCaption=Главное\nText1=поле\nText11=подсказка\nText2=второе\n");
    WriteLanguageFile("de.lng", "[frmMain]\nCaption=Haupt\nText1=Feld\nText11=Tipp\nText2=zwei\n");
  }
  std::unique_ptr<RebuildingForm> form_ = std::make_unique<RebuildingForm>(u"frmMain");
};

TEST_F(ReentrancyTest, ALoadFromASlotRunsAfterTheRunningOneOnTheWindowAsItIsThen) {
  // The slot adds a control and loads again: the running pass must not be asked for the
  // controls anew under its feet, and the second load must see the new control.
  form_->on_let = [&](const Text& control) {
    if (control != u"Text1") return;
    form_->on_let = nullptr;
    form_->AddControl(u"Text2");
    lang_.LoadLang(u"de.lng");
  };
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(form_->Get(u"Caption"), u"Haupt");
  EXPECT_EQ(form_->TextOf(u"Text1", u"Text"), u"Feld");
  EXPECT_EQ(form_->TextOf(u"Text1", u"ToolTipText"), u"Tipp");
  EXPECT_EQ(form_->TextOf(u"Text2", u"Text"), u"zwei");
}

TEST_F(ReentrancyTest, ASlotReadsTheFileItNamesWhileALoadRuns) {
  // The running load reads its own file straight from its batch; a read from a slot
  // goes to the file that it names, whether that is another file or the same one.
  WriteLanguageFile("ru.lng", "[General]\nAuthor=Иванов\n[frmMain]\nText1=поле\n");
  WriteLanguageFile("other.lng", "[General]\nAuthor=Smith\n");
  Text other_author, own_author;
  form_->on_let = [&](const Text&) {
    form_->on_let = nullptr;
    other_author = lang_.GetLangAuthor(u"other.lng");
    own_author = lang_.GetLangAuthor(u"ru.lng");
  };
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(other_author, u"Smith");
  EXPECT_EQ(own_author, u"Иванов");
  EXPECT_EQ(form_->TextOf(u"Text1", u"Text"), u"поле");
}

TEST_F(ReentrancyTest, SavesAndLoadsAskedForMeanwhileRunInTheOrderAsked) {
  form_->on_let = [&](const Text&) {
    form_->on_let = nullptr;
    lang_.SaveLang(u"saved.lng");  // after the running load: it holds ru's texts
    lang_.LoadLang(u"de.lng");     // and then de is applied
  };
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(form_->TextOf(u"Text1", u"Text"), u"Feld");
  EXPECT_EQ(ReadLanguageFile("saved.lng"),
            "[General]\r\nLanguage=saved.lng\r\nAuthor=Unknown\r\n"
            "[frmMain]\r\nCaption=Главное\r\nText1=поле\r\nText11=подсказка\r\n");
}

TEST_F(ReentrancyTest, ALoadAskedForWhileASaveWaitsForInputRunsAfterTheSave) {
  class LoadingRuntime : public forms::MemoryRuntime {
   public:
    using MemoryRuntime::MemoryRuntime;
    forms::NullableText InputBox(const Text& prompt, const forms::NullableText& title,
                                 const forms::NullableText& default_text) override {
      if (lang != nullptr) std::exchange(lang, nullptr)->LoadLang(u"de.lng");
      return MemoryRuntime::InputBox(prompt, title, default_text);
    }
    clsLang* lang = nullptr;
  } runtime(text::FromUtf8(dir_.string()));
  clsLang lang(runtime);
  lang.AddForm(*form_);
  lang.AddException(u"Text1", clsLang::exText);
  runtime.lang = &lang;
  lang.SaveLang(u"saved.lng");
  EXPECT_EQ(form_->Get(u"Caption"), u"Haupt");
  EXPECT_EQ(ReadLanguageFile("saved.lng"),
            "[General]\r\nLanguage=saved.lng\r\nAuthor=Unknown\r\n"
            "[frmMain]\r\nCaption=design\r\nText1=\r\n");
}

TEST_F(ReentrancyTest, AWindowDeletedAndAnotherAdoptedFromASlotAreLeftAndTakenInTurn) {
  auto added = std::make_unique<RebuildingForm>(u"frmMain");
  added->AddControl(u"Text2");
  form_->on_let = [this, &added](const Text&) {
    lang_.RemoveForm(*form_);
    lang_.AddForm(*added);
    form_.reset();  // last: this handler goes with it, and whatever the pass held of it
  };
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(form_, nullptr);
  EXPECT_EQ(added->TextOf(u"Text2", u"Text"), u"") << "added meanwhile: counts from the next load";
  lang_.LoadLang(u"de.lng");
  EXPECT_EQ(added->TextOf(u"Text2", u"Text"), u"zwei");
  runtime_.AnswerNextInputBox(u"de");
  runtime_.AnswerNextInputBox(std::nullopt);
  lang_.SaveLang(u"saved.lng");
  EXPECT_EQ(ReadLanguageFile("saved.lng"),
            "[General]\r\nLanguage=de\r\n[frmMain]\r\nCaption=Haupt\r\nText2=zwei\r\n");
}

TEST_F(ReentrancyTest, ARemovedWindowIsNeverTouchedAgainWhereverItWasRegistered) {
  RebuildingForm other(u"frmOther");
  other.AddControl(u"Text1");
  lang_.AddForm(other);
  lang_.AddForm(*form_);  // twice
  lang_.RemoveForm(*form_);
  lang_.RemoveForm(*form_);  // no longer registered: passed over
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(form_->Get(u"Caption"), u"design");
  EXPECT_EQ(form_->TextOf(u"Text1", u"Text"), u"");
  EXPECT_EQ(other.TextOf(u"Text1", u"Text"), u"");  // its own section has no entry
  EXPECT_EQ(other.Get(u"Caption"), u"design");
  lang_.AddForm(*form_);  // and may come back
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(form_->TextOf(u"Text1", u"Text"), u"поле");
}

TEST_F(ReentrancyTest, CallsAskedForByARunThatFailsAreDropped) {
  form_->AddControl(u"Text2");
  form_->on_let = [&](const Text&) {
    form_->on_let = nullptr;
    lang_.LoadLang(u"de.lng");
    throw forms::MakeError(forms::kErrInvalidCall);
  };
  EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(u"ru.lng"); }), forms::kErrInvalidCall);
  EXPECT_EQ(form_->TextOf(u"Text1", u"Text"), u"поле");
  lang_.LoadLang(u"ru.lng");  // and the engine is not left believing that one runs
  EXPECT_EQ(form_->TextOf(u"Text2", u"Text"), u"второе");
}

}  // namespace
}  // namespace runtimelang::engine::testing

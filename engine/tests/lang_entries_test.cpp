// The entries of the registered windows as a tool inside the running program lists them:
// in the order SaveLang writes them, and of only the windows a caller lists, without
// touching the others (a window that loads when touched must stay closed).

#include "engine/tests/engine_fixture.h"
#include <runtimelang/lang_entries.h>

namespace runtimelang::engine::testing {
namespace {

// Counts every question put to the window itself: any of them would load a window that
// loads on touch.
class TouchedForm final : public forms::MemoryForm {
 public:
  using MemoryForm::MemoryForm;
  Text Get(forms::TextView property) override {
    ++touched;
    return MemoryForm::Get(property);
  }
  forms::ControlCollection& Controls() override {
    ++touched;
    return MemoryForm::Controls();
  }
  int touched = 0;
};

class LangEntriesTest : public EngineTest {
 protected:
  LangEntriesTest() : main_(u"frmMain", u"Main"), about_(u"frmAbout", u"About") {
    main_.Add(u"cmdOK", ControlKind::CommandButton, u"OK");
    main_.Add(u"Text1", ControlKind::TextBox, u"field");
    about_.Add(u"lblInfo", ControlKind::Label, u"Info");
    lang_.AddForm(main_);
    lang_.AddForm(about_);
    lang_.AddException(u"cmdOK", clsLang::exToolTipText, 1);
    lang_.AddException(u"lblInfo", clsLang::exToolTipText);
  }

  // "section.key" of each entry, in order.
  static std::vector<std::string> Keys(const std::vector<LangEntry>& entries) {
    std::vector<std::string> keys;
    for (const LangEntry& entry : entries) {
      keys.push_back(text::ToUtf8(entry.section) + "." + text::ToUtf8(entry.key));
    }
    return keys;
  }

  TouchedForm main_, about_;
};

TEST_F(LangEntriesTest, ListsTheListedWindowsOnlyAndTouchesNoOther) {
  const struct {
    const char* listed;  // the windows' names, by their first letter
    std::vector<std::string> keys;
  } cases[] = {
      {"ma",
       {"frmMain.Caption", "frmMain.cmdOK", "frmAbout.Caption", "frmAbout.lblInfo",
        "frmMain.cmdOK1", "frmAbout.lblInfo"}},
      {"a", {"frmAbout.Caption", "frmAbout.lblInfo", "frmAbout.lblInfo"}},
      {"", {}},
  };
  for (const auto& listing : cases) {
    SCOPED_TRACE(listing.listed);
    main_.touched = about_.touched = 0;
    const std::string listed = listing.listed;
    const std::vector<LangEntry> entries = LangEntries(lang_, [&](forms::Form& form) {
      return listed.find(&form == &main_ ? 'm' : 'a') != std::string::npos;
    });
    EXPECT_EQ(Keys(entries), listing.keys);
    EXPECT_EQ(main_.touched > 0, listed.find('m') != std::string::npos);
    EXPECT_EQ(about_.touched > 0, listed.find('a') != std::string::npos);
  }
  EXPECT_EQ(Keys(LangEntries(lang_)), cases[0].keys);  // every window, unless told
}

}  // namespace
}  // namespace runtimelang::engine::testing

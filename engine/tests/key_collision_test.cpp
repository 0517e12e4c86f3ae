// Entries of two controls that would share one key: reported, and the later control
// keeps its texts on load and writes none on save.

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

// Describes a window whose controls compete for keys, and runs each such window through a save and
// a load. The parameterized test saves a template, compares it with the expected section, brackets
// every value, loads the result and looks at which controls changed. The engine should report a
// refused claim once in each direction, so the count after the load is twice that after the save.
// A separate test checks the wording of one report.
struct CollisionCase {
  const char* what;
  std::vector<std::pair<const char16_t*, ControlKind>> controls;  // each shows "design"
  const char16_t* exception;  // with exToolTipText and number 1; null for none
  std::string file_header;    // "" for Windows-1251, the UTF-8 byte-order mark
  std::string saved;          // the frmA section a template gets, after its header
  const char16_t* keeps;      // the control that keeps "design" after a load; null: none
  std::size_t reports;        // per load or save
};

class KeyCollisionTest : public EngineTest, public ::testing::WithParamInterface<CollisionCase> {};

// Keys meet in several ways. An exception's key is the control's name plus its number, so label_2
// with 1 becomes label_21, the name of another control. Letter case does not separate keys, so
// CAPTION meets the window's own Caption. Windows-1251 has neither Ω nor Ψ, so both names turn
// into ?x, while UTF-8 keeps them apart. Controls with the same name form an array and share one
// entry without a report.
const CollisionCase kCases[] = {
    {"an exception key that is another control's name",
     {{u"label_2", ControlKind::Label}, {u"label_21", ControlKind::Label}},
     u"label_2",
     "",
     "Caption=A\r\nlabel_2=design\r\nlabel_21=design\r\n",
     nullptr,  // label_2's tooltip: checked below
     1},
    {"a control called caption in another letter case",
     {{u"CAPTION", ControlKind::CommandButton}},
     nullptr,
     "",
     "Caption=A\r\n",
     u"CAPTION",
     1},
    {"names that merge in Windows-1251",
     {{u"Ωx", ControlKind::Label}, {u"Ψx", ControlKind::Label}},
     nullptr,
     "",
     "Caption=A\r\n?x=design\r\n",
     u"Ψx",
     1},
    {"the same names in a UTF-8 file stay apart",
     {{u"Ωx", ControlKind::Label}, {u"Ψx", ControlKind::Label}},
     nullptr,
     "\xEF\xBB\xBF",
     "Caption=A\r\nΩx=design\r\nΨx=design\r\n",
     nullptr,
     0},
    {"names that differ only in letter case",
     {{u"cmdOk", ControlKind::CommandButton}, {u"CMDOK", ControlKind::CommandButton}},
     nullptr,
     "",
     "Caption=A\r\ncmdOk=design\r\n",
     u"CMDOK",
     1},
    {"a control array shares its entry",
     {{u"Label1", ControlKind::Label}, {u"Label1", ControlKind::Label}},
     u"Label1",
     "",
     "Caption=A\r\nLabel1=design\r\nLabel11=tip\r\n",
     nullptr,
     0},
    {"a control array and a collision in one window, each settled on its own",
     {{u"Label1", ControlKind::Label},
      {u"Ωx", ControlKind::Label},
      {u"Label1", ControlKind::Label},
      {u"Ψx", ControlKind::Label}},
     nullptr,
     "",
     "Caption=A\r\nLabel1=design\r\n?x=design\r\n",
     u"Ψx",
     1},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyCollisionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CollisionCase>& param) {
                           // The index is used because test names may hold only letters, digits
                           // and underscores, which the descriptions in what do not keep to.
                           return "Case" + std::to_string(param.index);
                         });

TEST_P(KeyCollisionTest, ReportsTheLaterClaimAndLeavesItsControlAlone) {
  const CollisionCase& c = GetParam();
  SCOPED_TRACE(c.what);
  forms::MemoryForm form(u"frmA", u"A");
  for (const auto& [name, kind] : c.controls)
    form.Add(name, kind, u"design").Let(u"ToolTipText", u"tip");
  lang_.AddForm(form);
  if (c.exception != nullptr) lang_.AddException(c.exception, clsLang::exToolTipText, 1);

  // The template: into a file that has only its header, so that its encoding holds.
  std::ofstream(dir_ / "t.lng", std::ios::binary) << c.file_header;
  // The two answers fill the Language and Author entries; the nullopt for the second leaves Author
  // out, as the expected header below shows.
  runtime_.AnswerNextInputBox(u"x");
  runtime_.AnswerNextInputBox(std::nullopt);
  lang_.SaveLang(u"t.lng");
  const std::string general = "[General]\r\nLanguage=x\r\n[frmA]\r\n";
  // The byte-order mark is cut off so that one expected text serves both encodings.
  std::string saved = ReadBytes("t.lng").substr(c.file_header.size());
  if (c.file_header.empty()) saved = ReadLanguageFile("t.lng");
  EXPECT_EQ(saved, general + c.saved);
  EXPECT_EQ(runtime_.collisions().size(), c.reports);

  // Every entry of the template bracketed, then loaded.
  std::string bracketed = c.file_header + general;
  // Walks the expected section line by line; end is set in the condition and at then skips the two
  // characters of the line break. The line label_2=design becomes label_2=[design], so a control
  // that took its entry can be told from one that kept its text. Every line of c.saved must end in
  // a line break, or it would be dropped.
  for (std::size_t at = 0, end; (end = c.saved.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    const std::string line = c.saved.substr(at, end - at);
    const std::size_t equals = line.find('=');
    bracketed += line.substr(0, equals + 1) + "[" + line.substr(equals + 1) + "]\r\n";
  }
  if (c.file_header.empty()) {
    WriteLanguageFile("t.lng", bracketed);
  } else {
    std::ofstream(dir_ / "t.lng", std::ios::binary) << bracketed;
  }
  lang_.LoadLang(u"t.lng");
  EXPECT_EQ(form.Get(u"Caption"), u"[A]");
  // Reports add up over the save and the load, so one collision counts 2 here.
  EXPECT_EQ(runtime_.collisions().size(), 2 * c.reports);
  forms::ControlCollection& controls = form.Controls();
  // Controls are reached by index because those of an array share a name, and each of them has to
  // be checked.
  for (std::int16_t i = 0; i < controls.Count(); ++i) {
    forms::Object& control = controls.Item(i);
    const Text name = control.Get(u"Name");
    // A null keeps means that every control takes its caption from the file, including all members
    // of an array.
    const bool kept = c.keeps != nullptr && name == c.keeps;
    EXPECT_EQ(control.Get(u"Caption"), kept ? u"design" : u"[design]") << text::ToUtf8(name);
  }
  if (c.exception != nullptr && c.reports > 0) {
    // In the first case label_21 holds "[design]", which belongs to the caption of the control
    // label_21; label_2's tooltip lost that key and must still read "tip".
    EXPECT_EQ(form.Control(c.exception).Get(u"ToolTipText"), u"tip");
  }
  for (const auto& collision : runtime_.collisions()) {
    // Comparing paths rather than text lets repeated separators pass as equal.
    EXPECT_EQ(fs::path(text::ToUtf8(collision.file)), dir_ / "t.lng");
  }
}

TEST_F(EngineTest, ACollisionIsReportedWithTheWindowTheKeyAndBothControls) {
  forms::MemoryForm form(u"frmA", u"A");
  // The control label_21 claims its key with its caption, and the exception of label_2 then
  // arrives at the same key, label_2 plus 1. The report names the refused property first and the
  // holder second.
  form.Add(u"label_21", ControlKind::Label, u"one");
  form.Add(u"label_2", ControlKind::Label, u"two");
  lang_.AddForm(form);
  lang_.AddException(u"label_2", clsLang::exToolTipText, 1);
  WriteLanguageFile("t.lng", "[frmA]\nlabel_21=eins\n");
  lang_.LoadLang(u"t.lng");
  ASSERT_EQ(runtime_.collisions().size(), 1u);
  EXPECT_EQ(runtime_.collisions()[0].reason,
            u"[frmA] label_21: the ToolTipText of control \"label_2\" would share this entry with "
            u"the Caption of control \"label_21\"; it keeps its text");
}

}  // namespace
}  // namespace runtimelang::engine::testing

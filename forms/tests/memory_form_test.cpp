/*
 * Pins down how the in-memory controls and forms behave: which properties and methods each kind
 * answers, that the ways of reading agree with each other, and that the collection keeps its
 * order. Refusals are checked by number through ErrorOf, where 0 means that nothing was raised,
 * 438 an unsupported member and 9 an index out of range.
 */
#include "forms/testing/memory_form.h"

#include <gtest/gtest.h>

#include "forms/testing/error_of.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms {
namespace {

TEST(MemoryForm, ControlsAnswerExactlyThePropertiesOfTheirKind) {
  // Each flag says whether the kind accepts that member; a false one must raise 438 rather than be
  // ignored. A kind added here needs all four flags.
  const struct {
    ControlKind kind;
    bool caption, text, tool_tip, add_item;
  } cases[] = {
      {ControlKind::Label, true, false, true, false},
      {ControlKind::TextBox, false, true, true, false},
      {ControlKind::CommandButton, true, false, true, false},
      {ControlKind::ComboBox, false, true, true, true},
      {ControlKind::ListBox, false, true, true, true},
      {ControlKind::Frame, true, false, true, false},
      {ControlKind::CheckBox, true, false, true, false},
      {ControlKind::Menu, true, false, false, false},
      {ControlKind::MenuItem, true, false, false, false},
      {ControlKind::Separator, true, false, false, false},
  };
  for (const auto& c : cases) {
    MemoryControl control(u"x", c.kind);
    EXPECT_EQ(control.Get(u"Name"), u"x");
    EXPECT_EQ(ErrorOf([&] { control.Let(u"Caption", u"c"); }), c.caption ? 0 : 438);
    EXPECT_EQ(ErrorOf([&] { control.Get(u"Text"); }), c.text ? 0 : 438);
    EXPECT_EQ(ErrorOf([&] { control.Let(u"ToolTipText", u"t"); }), c.tool_tip ? 0 : 438);
    EXPECT_EQ(ErrorOf([&] { control.Call(u"AddItem", u"i"); }), c.add_item ? 0 : 438);
    // Every kind answers its name but refuses to have it changed.
    EXPECT_EQ(ErrorOf([&] { control.Let(u"Name", u"y"); }), 438);
    EXPECT_EQ(ErrorOf([&] { control.Get(u"Value"); }), 438);
  }
}

TEST(MemoryForm, ControlsTellWhatTheyHaveAndReadIntoABufferAsGetReads) {
  const ControlKind kinds[] = {ControlKind::Label,    ControlKind::TextBox,  ControlKind::ListBox,
                               ControlKind::Menu,     ControlKind::MenuItem, ControlKind::Frame,
                               ControlKind::ComboBox, ControlKind::CheckBox};
  // Mixed letter case must be accepted, while an unknown name and an empty one must be refused.
  const char16_t* properties[] = {u"Name", u"caption", u"TEXT", u"ToolTipText", u"Value", u""};
  for (const ControlKind kind : kinds) {
    MemoryControl control(u"Control1", kind, u"shown", u"tip");
    for (const char16_t* property : properties) {
      SCOPED_TRACE(static_cast<int>(kind));
      SCOPED_TRACE(text::ToUtf8(property));
      // Get decides what is expected, so Has and GetInto are tested for agreement with it and no
      // second table of kinds is needed.
      const bool answers = ErrorOf([&] { control.Get(property); }) == 0;
      EXPECT_EQ(control.Has(property), answers);
      // Longer than the values read, so that an implementation which appended or left an old tail
      // behind would fail the comparison.
      Text buffer = u"what the buffer held before, longer than any value";
      EXPECT_EQ(ErrorOf([&] { control.GetInto(property, buffer); }), answers ? 0 : 438);
      if (answers) {
        EXPECT_EQ(buffer, control.Get(property));
      }
    }
  }
}

TEST(MemoryForm, KeepsItsCollectionInTheOrderControlsWereAdded) {
  MemoryForm form(u"frmTest", u"Окно");
  form.Add(u"Text1", ControlKind::TextBox, u"поле");
  // Uses the overload that takes ownership of a ready object, as the other one has no argument for
  // a tool tip.
  form.Add(std::make_unique<MemoryControl>(u"cmdOk", ControlKind::CommandButton, u"&Да", u"tip"));
  EXPECT_EQ(form.Get(u"Name"), u"frmTest");
  EXPECT_EQ(form.Get(u"Caption"), u"Окно");
  // An ASSERT, since the calls to Item below would throw if the controls were not there.
  ASSERT_EQ(form.Controls().Count(), 2);
  EXPECT_EQ(form.Controls().Item(0).Get(u"Text"), u"поле");
  EXPECT_EQ(form.Controls().Item(1).Get(u"Caption"), u"&Да");
  EXPECT_EQ(form.Controls().Item(1).Get(u"ToolTipText"), u"tip");
  // With two controls the valid indexes are 0 and 1, so these two try the first index past each
  // end.
  EXPECT_EQ(ErrorOf([&] { form.Controls().Item(2); }), 9);
  EXPECT_EQ(ErrorOf([&] { form.Controls().Item(-1); }), 9);
  EXPECT_EQ(ErrorOf([&] { form.Get(u"Text"); }), 438);
}

}  // namespace
}  // namespace runtimelang::forms

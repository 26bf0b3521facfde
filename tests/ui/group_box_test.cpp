#include "ui/group_box.h"

#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

const std::string kMark(1, kTagMark);

class GroupBoxTest : public test::UiTest {
 protected:
  std::vector<std::string> items{"FULL", "JUNIOR", "CADET"};
};

TEST_F(GroupBoxTest, AllChoosesEveryEntryAndLeavesThemTagged) {
  capture_at_keys();
  keys("{ENTER}");  // the bar starts on " All >>>"
  EXPECT_EQ(GROUP_BOX(items, "classes", true), "~FULL~JUNIOR~CADET");
  EXPECT_EQ(items, (std::vector<std::string>{"FULL \xB2", "JUNIOR \xB2", "CADET \xB2"}));
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].row_text(0, 5, 71), db::PADC("Select classes,  then  <Accept Choice>", 71));
  EXPECT_EQ(screens[0].at(0, 5).attr, 0x4F);  // RED_COL
  EXPECT_EQ(screens[0].row_text(4, 7, 15), " All >>>       ");
  EXPECT_EQ(screens[0].at(4, 7).attr, 0x1F);  // the highlight
  EXPECT_EQ(screens[0].row_text(5, 7, 15), "<Accept Choice>");
}

TEST_F(GroupBoxTest, AcceptWithNothingTaggedAsks) {
  capture_at_keys();
  keys("{ENTER}N");
  EXPECT_EQ(GROUP_BOX(items, "classes", false), "");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1].row_text(11, 10, 32), "│  Make a selection?     Y/N Y │");
  EXPECT_EQ(items.size(), 3u);
  // Yes goes back to the list.
  keys("{ENTER}{ENTER}{UP*3}{ENTER}{DOWN*3}{ENTER}");
  EXPECT_EQ(GROUP_BOX(items, "classes", false), "~FULL");
}

TEST_F(GroupBoxTest, TaggingTogglesAndAcceptReturnsTheTaggedInOrder) {
  // The bar is on Accept (4): JUNIOR is tagged, the bar comes back on FULL; CADET is tagged,
  // the bar on JUNIOR; JUNIOR untagged, the bar on FULL; FULL tagged; then Accept.
  keys("{UP*2}{ENTER}{DOWN*2}{ENTER}{ENTER}{ENTER}{END}{ENTER}");
  EXPECT_EQ(GROUP_BOX(items, "classes", false), "~FULL~CADET");
  EXPECT_EQ(items, (std::vector<std::string>{"FULL \xB2", "JUNIOR  ", "CADET \xB2"}));
}

TEST_F(GroupBoxTest, EntriesPassedTaggedAndEsc) {
  items[1] = "JUNIOR " + kMark;
  keys("{ENTER}");
  EXPECT_EQ(GROUP_BOX(items, "classes", false), "~JUNIOR");
  keys("{ESC}");
  EXPECT_EQ(GROUP_BOX(items, "classes", true), "");
  EXPECT_EQ(term::lastkey(), term::key::Esc);
  EXPECT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1], "JUNIOR " + kMark);
}

TEST_F(GroupBoxTest, AllTaggedEntriesKeepTheirNamesWhenTaggedAgain) {
  std::vector<std::string> tagged{"FULL " + kMark, "JUNIOR " + kMark};
  // Untag FULL (the bar lands on it again), tag it again, accept.
  keys("{HOME}{ENTER}{ENTER}{END}{ENTER}");
  // The untagged text keeps its blank, as a tag always puts one before the mark.
  EXPECT_EQ(GROUP_BOX(tagged, "classes", false), "~FULL  ~JUNIOR");
  EXPECT_EQ(tagged[0], "FULL   " + kMark);
}

}  // namespace
}  // namespace tbk::ui

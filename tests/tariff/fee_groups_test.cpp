/*
 * Checks how classes with the same launch fees are grouped. A class whose MODEL is T is a key, and
 * another class joins its group by holding the key's name in RATENAME. Keys are marked first, then
 * linked, edited, copied to their links and reported, and the class records carry the result of
 * each step to the next. As every step reads the keyboard, a test queues its keys before the call.
 */
#include "tariff/fee_groups.h"

#include <gtest/gtest.h>

#include "tariff_fixture.h"

namespace tbk::tariff {
namespace {

// Slot numbers in the class table. Menus list by name instead, so BGA-DAY in slot 4 comes first
// and FULL second.
constexpr std::uint32_t kFull = 1, kTrial = 2, kRecip = 3, kBgaDay = 4;

class FeeGroups : public test::TariffTest {
 protected:
  FeeGroups() {
    // Hides free slots from the steps under test. The comparison is with eight spaces because
    // get_str returns the field at full width.
    lf().set_filter([](const db::Rec& r) { return r.get_str("MEMBER") != "        "; });
  }
  void key(std::uint32_t slot) { set_class(slot, "MODEL", "T"); }
  // Stores the name as plain text without checking that such a key exists; several tests rely on
  // this to set up links that lead nowhere.
  void link(std::uint32_t slot, std::string_view key_name) {
    set_class(slot, "RATENAME", key_name);
  }
  // The report's lines without its leading line end and without the footer.
  std::vector<std::string> report() {
    std::string text = club.read("LF_LINKS.TXT");
    std::vector<std::string> out;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) {
      at += 2;
      const std::size_t end = text.find("\r\n", at);
      out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    // The last line is the footer. The check for empty matters because pop_back on an empty vector
    // is undefined.
    if (!out.empty()) out.pop_back();
    return out;
  }
};

TEST_F(FeeGroups, KeysAreToggledInTheListUntilEsc) {
  capture();
  // {DOWN} goes from BGA-DAY to FULL, which is toggled once, then to RECIP, which is toggled twice
  // and ends as no key.
  keys("{DOWN}{ENTER}{DOWN}{ENTER}{ENTER}{ESC}");
  SM_PRICE();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kFull, "MODEL"), "T");
  EXPECT_EQ(cls(kRecip, "MODEL"), "F") << "toggled twice";
  const term::Screen& s = shots.at(2);  // after FULL was made a key
  EXPECT_EQ(s.row_text(4, 12, 18), "BGA-DAY      ..   ");
  EXPECT_EQ(s.row_text(5, 12, 18), "FULL         (KEY)");
  EXPECT_NE(s.row_text(3, 10).find("Enter to toggle KEY status.   ESC when done"),
            std::string::npos);
}

TEST_F(FeeGroups, LinkingIsByNameText) {
  // Slots 5 and 6 are free until named here, which adds two classes to the menus.
  set_class(5, "MEMBER", "FULLTIME");
  set_class(6, "MEMBER", "JUNIOR");
  key(6);
  link(kTrial, "JUNIOR");  // unlinked again: not chosen
  link(6, "OLD");          // a key's own link goes
  capture();
  // The key JUNIOR; of BGA-DAY FULL FULLTIME RECIP TRIAL (TRIAL tagged), untag TRIAL and tag
  // FULLTIME, accept; then the keys menu again, Esc.
  keys("{ENTER}{UP}{ENTER}{UP}{ENTER}{END}{ENTER}{ESC}");
  SM_LINK();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(5, "RATENAME"), "JUNIOR");
  EXPECT_EQ(cls(kFull, "RATENAME"), "JUNIOR") << "FULL is part of FULLTIME";
  EXPECT_EQ(cls(kTrial, "RATENAME"), "");
  EXPECT_EQ(cls(kRecip, "RATENAME"), "");
  EXPECT_EQ(cls(6, "RATENAME"), "");
  // The screen shows each key followed by its links: TRIAL alone before the first key is read, and
  // the new group by the final {ESC}.
  EXPECT_NE(shots.at(0).row_text(11, 2).find("JUNIOR   > TRIAL"), std::string::npos);
  EXPECT_NE(shots.back().row_text(11, 2).find("JUNIOR   > FULL FULLTIME"), std::string::npos);
  EXPECT_TRUE(shown("Select others with similar fees to JUNIOR,  then  <Accept Choice>"));
}

TEST_F(FeeGroups, EscInTheTagListLeavesTheGroupAsItWas) {
  key(kFull);
  link(kRecip, "FULL");
  // {ENTER} picks the key FULL, {UP}{ENTER} changes a tag, the first {ESC} drops that change and
  // the second leaves the menu of keys. Links are written only on acceptance.
  keys("{ENTER}{UP}{ENTER}{ESC}{ESC}");
  SM_LINK();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kRecip, "RATENAME"), "FULL");
}

TEST_F(FeeGroups, StepsThatNeedKeysSaySo) {
  // A link alone does not make FULL a key, so all three steps still find none.
  link(kRecip, "FULL");
  const auto before = record(lf(), kRecip);
  capture();
  keys("x");
  SM_LINK();
  keys("x");
  SM_ED();
  keys("x");
  SM_UPDATE();
  EXPECT_EQ(keys_left(), 0u);
  int seen = 0;
  // Adds 1 for each screen holding the message. Each step waits for one key, hence three.
  for (const auto& s : shots) seen += s.text().find("SET SOME KEYS FIRST") != std::string::npos;
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(record(lf(), kRecip), before);
}

TEST_F(FeeGroups, UpdateCopiesTheKeysFeesIntoItsLinkedClassesOnly) {
  key(kFull);
  set_class(kFull, "F1", "10");
  set_class(kFull, "F20", "20");
  link(kRecip, "FULL");
  link(kBgaDay, "RECIP");  // RECIP is no key
  set_class(kRecip, "F2", "5");
  set_class(kRecip, "J_FEE", "7");
  // Copied after the setup, so the comparison below covers what SM_UPDATE does and nothing else.
  const auto trial = record(lf(), kTrial), bga = record(lf(), kBgaDay);
  capture();
  keys("x");
  SM_UPDATE();
  EXPECT_TRUE(shown("Launch Fees have been updated. Hit a key."));
  EXPECT_EQ(cls(kRecip, "F1"), "10.00");
  // The key's zero fees are copied as well, so the 5 set before is lost. J_FEE is not a launch fee
  // and keeps its 7.
  EXPECT_EQ(cls(kRecip, "F2"), "0.00");
  EXPECT_EQ(cls(kRecip, "F20"), "20.00");
  EXPECT_EQ(cls(kRecip, "J_FEE"), "7.00");
  EXPECT_EQ(record(lf(), kTrial), trial);
  // BGA-DAY is linked to RECIP, itself only a link, so fees are not passed on from FULL through
  // RECIP.
  EXPECT_EQ(record(lf(), kBgaDay), bga);
}

TEST_F(FeeGroups, AnUnmarkedKeyKeepsItsLinksButTheyGroupNothing) {
  key(kFull);
  key(kTrial);
  link(kRecip, "FULL");
  // FULL stops being a key while RECIP still names it. TRIAL remains one, so the update has a key
  // to work with and does not stop at the message asking for some.
  set_class(kFull, "MODEL", "F");
  set_class(kTrial, "F1", "3");
  const auto recip = record(lf(), kRecip);
  keys("x");
  SM_UPDATE();
  EXPECT_EQ(record(lf(), kRecip), recip);
  // {ESC} leaves the report view and N declines to turn the ungrouped classes into keys.
  keys("{ESC}N");
  SM_REP();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kRecip, "RATENAME"), "FULL");
  // RECIP is listed as ungrouped despite its stored link, because the class it names is no longer
  // a key.
  const std::vector<std::string> expect{
      "    Groups requiring identical Launch Fees.  (Keys & their links)",
      "",
      "",
      "    TRIAL (Key)",
      "               WINCH         3.00",
      "               A/T 1500      0.00",
      "               A/T 2000      0.00",
      "               A/T 2500      0.00",
      "               A/T 3000      0.00",
      "",
      "    ***  The following do not belong to any group.",
      "         If you have made all the groups you can, then the",
      "         following should be assigned as Keys (With no links).",
      "      BGA-DAY",
      "      FULL",
      "      RECIP",
  };
  EXPECT_EQ(report(), expect);
}

TEST_F(FeeGroups, ReportListsKeysWithTheirLinksAndCanMakeTheRestKeys) {
  key(kFull);
  link(kRecip, "FULL");
  link(kBgaDay, "GONE");
  capture();
  // {ENTER} at the y/n question accepts yes, as the new keys below show.
  keys("{ESC}{ENTER}");
  SM_REP();
  EXPECT_EQ(keys_left(), 0u);
  const auto lines = report();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], "    FULL (Key)");
  EXPECT_EQ(lines[4], "         RECIP");
  EXPECT_EQ(lines[5], "               WINCH         0.00");
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"      BGA-DAY", "      TRIAL"}));
  EXPECT_TRUE(shown("Assign all the ungrouped as Keys (with no links)?  y/n"));
  EXPECT_EQ(cls(kBgaDay, "MODEL"), "T");
  // Becoming a key clears the dead link to GONE. RECIP is left alone, since it belongs to FULL.
  EXPECT_EQ(cls(kBgaDay, "RATENAME"), "");
  EXPECT_EQ(cls(kTrial, "MODEL"), "T");
  EXPECT_NE(cls(kRecip, "MODEL"), "T");

  // Now every class is in a group.
  keys("{ESC}");
  // Only {ESC} is queued this time: with no class left ungrouped, the question is not asked.
  SM_REP();
  const auto tied = report();
  EXPECT_EQ(std::vector<std::string>(tied.end() - 3, tied.end()),
            (std::vector<std::string>{
                "    ***  All loose ends are tied up, but...",
                "         Check that all the Launch Fee groups above are different.",
                "         (If some are the same, group them together)."}));
}

TEST_F(FeeGroups, NoKeysReportSaysSo) {
  keys("{ESC}N");
  SM_REP();
  const auto lines = report();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "    No Keys setup yet.");
}

TEST_F(FeeGroups, AKeysFeesAreEditedUnderItsName) {
  key(kRecip);
  // The table stands on FULL while RECIP is edited, to show that SM_ED puts the position back.
  lf().go_to(kFull);
  capture();
  // The first {ENTER} picks RECIP and the second passes F1, so 7.25 lands in F2; {PGDN} finishes
  // the form and {ESC} leaves the menu.
  keys("{ENTER}{ENTER}7.25{PGDN}{ESC}");
  SM_ED();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kRecip, "F2"), "7.25");
  EXPECT_EQ(lf().recno(), kFull);
  EXPECT_TRUE(shown(db::PADC("Editing Launch fees for RECIP", 80)));
}

TEST_F(FeeGroups, TheMenuOpensOnTheNextStep) {
  capture();
  keys("{ENTER}x{ESC}");  // README FIRST, a key back, Esc
  SET_MODELS();
  keys("{ESC}");
  SET_MODELS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("INFORMATION"));
  // The menu position is kept in tariff_state() between calls: having used the first item, the
  // menu stands on the second even after Esc.
  EXPECT_EQ(tariff_state().groups_item, 2);
}

}  // namespace
}  // namespace tbk::tariff

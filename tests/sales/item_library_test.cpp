/*
 * Runs the sundry item screen ITEM_LIB on scripted keys over the seeded ITEMS table, then checks
 * the rows drawn, the records stored and the record left current. The keys are queued first,
 * because the screen takes them until Esc or a choice ends it. Passing false gives the list that
 * adds, edits and deletes; passing true gives the list for picking an item. Tests that search
 * shots through shown() call capture() before the screen runs.
 */
#include "sales/item_library.h"

#include <gtest/gtest.h>

#include "sales_fixture.h"
#include "ui/settings.h"

namespace tbk::sales {
namespace {

using test::gbp;

class ItemLibrary : public test::SalesTest {
 protected:
  // Keeps the first n items of the six the library starts with.
  void keep_items(std::uint32_t n) {
    // Deleting only marks a record, so reccount() holds still while the loop walks the table: with
    // n = 3, records 4, 5 and 6 are marked. The pack has to wait until after the loop, since it
    // removes them and changes the count.
    for (std::uint32_t r = n + 1; r <= items().reccount(); ++r) {
      items().go_to(r);
      items().delete_rec();
    }
    items().pack();
  }
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

TEST_F(ItemLibrary, ListsTheItemsUnderTheMessageAndHelp) {
  keys("{ESC}");
  capture();
  keys("");
  ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  EXPECT_NE(seen_row(2).find("Sundry Sales Setup  (Esc exits)"), std::string::npos);
  EXPECT_NE(seen_row(3).find("Item                 Unit Cost   Vatable   Ask Regn"),
            std::string::npos);
  // The price under its title where EDIT_ITEM edits it (columns 25-32).
  EXPECT_EQ(seen_row(4),
            "║Hangarage/day              15.00     T         T      ║" + std::string(24, ' '));
  // Logbook's two answers differ, so swapped Vatable and Ask Regn columns would show here; on row
  // 4 both are T.
  EXPECT_EQ(seen_row(7),
            "║Logbook                     1.25     T         F      ║" + std::string(24, ' '));
  EXPECT_NE(seen_row(22).find("Move cursor to Item."), std::string::npos);
  EXPECT_NE(seen_row(23).find("F2 adds new.  F3 edits.  F4 deletes."), std::string::npos);
}

TEST_F(ItemLibrary, SelectModeLeavesTheChosenItemCurrent) {
  keys("{DOWN*2}{RIGHT}{C-ENTER}{ENTER}");
  // Another area is selected first, so the alias check below proves that ITEM_LIB puts the
  // caller's area back while ITEMS keeps its own record position.
  db::areas().select("ACC");
  ITEM_LIB(true, "Sell to SMITH,JOHN  (or ESC)");
  // Right and Ctrl+Enter must not end the list: the key that did is the plain Enter after them.
  EXPECT_EQ(term::lastkey(), term::key::Enter);
  EXPECT_EQ(db::TRIM(items().get_str("ITEM")), "Landing Fee");
  EXPECT_EQ(db::areas().alias(db::areas().selected()), "ACC");
  EXPECT_NE(seen_row(22).find("Cursor to Item.    Press ENTER"), std::string::npos);
  EXPECT_EQ(seen_row(23).find("F4 deletes."), std::string::npos);
}

TEST_F(ItemLibrary, AddingRefusesANameAlreadyThereThenAsksPriceAndAttributes) {
  capture();
  // "Map" again, then "Compass" at 9.99 (a full field needs no Enter): VAT no, registration
  // yes.
  keys("{F2}  Map{ENTER}xCompass{ENTER}9.99NY{ESC}");  // x ends the message
  ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  EXPECT_TRUE(shown("Enter new item:"));
  // The two blanks typed before Map do not get it past the duplicate check.
  EXPECT_TRUE(shown("  ALREADY IN LIBRARY  "));
  EXPECT_TRUE(shown("Enter Unit Cost"));
  EXPECT_TRUE(shown("Is VAT payable on the sale of Compass?   Y/N"));
  EXPECT_TRUE(shown("Log an AIRCRAFT REGN with the sale of Compass?   Y/N"));
  // The refused Map left no record behind, so six seeds and Compass make seven. An ASSERT, because
  // record 7 is read next.
  ASSERT_EQ(items().reccount(), 7u);
  const db::Rec r = items().rec_at(7);
  EXPECT_EQ(r.get_str("ITEM"), "Compass             ");
  EXPECT_EQ(r.get_money("UNIT_COST"), gbp("9.99"));
  EXPECT_FALSE(r.get_bool("VATABLE"));
  EXPECT_TRUE(r.get_bool("ASK_REGN"));
}

TEST_F(ItemLibrary, EscAtTheNameOrThePriceAddsNothing) {
  // The last Esc leaves the list; the one before it abandons the entry, first at the name, then at
  // the price when a name has already been typed.
  for (const char* script : {"{F2}{ESC}{ESC}", "{F2}Compass{ENTER}{ESC}{ESC}"}) {
    keys(script);
    ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
    EXPECT_EQ(items().reccount(), 6u) << script;
  }
}

TEST_F(ItemLibrary, EditingChangesPriceNameAndAttributesInPlace) {
  capture();
  // Fuel: the price, then the name, Esc keeps the answers as they were (both "no").
  keys("{DOWN}{F3}0.85{C-Y}Avgas/litre{ENTER}{ESC}{ESC}{ESC}");
  ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  EXPECT_TRUE(shown("Edit"));
  const db::Rec r = items().rec_at(2);
  EXPECT_EQ(db::TRIM(r.get_str("ITEM")), "Avgas/litre");
  EXPECT_EQ(r.get_money("UNIT_COST"), gbp("0.85"));
  EXPECT_FALSE(r.get_bool("VATABLE"));
  EXPECT_FALSE(r.get_bool("ASK_REGN"));

  // Esc at both fields keeps them; the attributes start on the stored answers.
  keys("{F3}{ESC}{ESC}{ENTER}{ENTER}{ESC}");
  ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  const db::Rec h = items().rec_at(1);
  EXPECT_EQ(db::TRIM(h.get_str("ITEM")), "Hangarage/day");
  EXPECT_EQ(h.get_money("UNIT_COST"), gbp("15.00"));
  EXPECT_TRUE(h.get_bool("VATABLE"));
  EXPECT_TRUE(h.get_bool("ASK_REGN"));
}

TEST_F(ItemLibrary, DeletingTheLastOfThreeShowsTheOneBefore) {
  // With three items left, two Downs reach the last record, which has no next one to move to.
  keep_items(3);
  capture();
  keys("{DOWN*2}{F4}Y{ESC}");
  ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  EXPECT_TRUE(shown("Delete Landing Fee ?  (Y/N)"));
  EXPECT_EQ(item_names(), (std::vector<std::string>{"Hangarage/day", "Fuel/litre"}));
  EXPECT_EQ(items().recno(), 2u);  // the list ended on Fuel/litre
}

TEST_F(ItemLibrary, DeletingInTheMiddleShowsTheNextAndNoKeepsIt) {
  keys("{DOWN}{F4}N{F4}Y{ESC}");
  ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  EXPECT_EQ(item_names(), (std::vector<std::string>{"Hangarage/day", "Landing Fee", "Logbook",
                                                    "T-shirt", "Map"}));
  // Fuel/litre was record 2, so after the deletion Landing Fee takes its place and is the current
  // item.
  EXPECT_EQ(db::TRIM(items().get_str("ITEM")), "Landing Fee");
}

TEST_F(ItemLibrary, SelectModeHasNoDeletion) {
  keys("{F4}{ESC}");
  ITEM_LIB(true, "Sell to SMITH,JOHN  (or ESC)");
  EXPECT_EQ(items().reccount(), 6u);
}

TEST_F(ItemLibrary, BrowseModeChangesNothing) {
  ui::settings().LOOK = true;
  capture();
  keys("{F2}x{F3}x{F4}x{ESC}");  // each x ends the message
  ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  EXPECT_TRUE(shown("! Program in Browse Mode !"));
  // Neither prompt may appear: browse mode refuses at the function key, not at the moment of
  // storing.
  EXPECT_FALSE(shown("Enter new item:"));
  EXPECT_FALSE(shown("Delete "));
  EXPECT_EQ(items().reccount(), 6u);
}

}  // namespace
}  // namespace tbk::sales

/*
 * Drives the list of fee rate exceptions with scripted keys and checks the screens, the stored
 * records and the change notices. A test prepares the table, calls capture() if it wants screens,
 * then run() queues the keys and enters EXCEPTION until Esc leaves the list. Screens collect in
 * shots in the order keys are read, so index n is the screen after n keys. Notices collect in
 * changes, where an edit or deletion that counts adds "E".
 */
#include "tariff/exceptions.h"

#include <gtest/gtest.h>

#include "tariff_fixture.h"

namespace tbk::tariff {
namespace {

class Exceptions : public test::TariffTest {
 protected:
  // The script must end with the {ESC} that leaves the list, as EXCEPTION goes on reading keys
  // until then.
  void run(std::string_view script) {
    keys(script);
    EXCEPTION(false, "Flying Fee Rate Exceptions   (ESC exits)", 17);
  }
  // Entry 6 (the first free one) named, not fixed, at 50 % launch and 0 % soaring.
  void half_price() {
    excep().go_to(6);
    excep().put_str("DETAILS", "Half price launch");
    excep().put_num("L_F", 50);
    excep().put_num("S_F", 0);
    excep().commit();
  }
  std::string ex(std::uint32_t r, std::string_view field) {
    return db::ALLTRIM(excep().rec_at(r).get_str(field));
  }
  // Takes a copy of the whole table, so a test can show that a refused action altered no record at
  // all.
  std::vector<std::string> all_records() {
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= excep().reccount(); ++r) out.push_back(record(excep(), r));
    return out;
  }
};

TEST_F(Exceptions, ListsTheNamedEntriesInAFrame) {
  capture();
  run("{DOWN}{ESC}");
  const term::Screen& s = shots.at(0);
  // The bytes are the code page 437 line-drawing characters: a corner, 47 dashes and a corner make
  // the 49 columns from 17 to 65.
  EXPECT_EQ(s.row_bytes(5, 17, 49), "\xDA" + std::string(47, '\xC4') + "\xBF");
  EXPECT_EQ(s.row_bytes(24, 17, 49), "\xC0" + std::string(47, '\xC4') + "\xD9");
  EXPECT_EQ(s.row_text(6, 18, 47), db::PADC("Flying Fee Rate Exceptions   (ESC exits)", 47));
  EXPECT_EQ(s.row_text(7, 18, 47), db::PADC("Launch Fee 100.00%     Soar Fee 100.00%", 47));
  const char* names[] = {"Normal pricing", "Free soaring", "P1 to pay", "Free flight",
                         "Overwrite fees"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.row_text(8 + i, 31, 20), db::PADR(names[i], 20));
  // Row 13 is where a sixth entry would stand; unnamed entries are not listed.
  EXPECT_EQ(s.row_text(13, 31, 20), std::string(20, ' '));
  EXPECT_EQ(s.row_text(21, 18, 47), db::PADC("Select", 47));
  EXPECT_EQ(s.row_text(22, 18, 47), db::PADC("(Auto Search:  Start to type it in)", 47));
  EXPECT_EQ(s.row_text(23, 18, 47), db::PADC("F2 adds new.  F3 edits. F4 deletes.", 47));
  // The heading follows the highlight: after one {DOWN} it shows the percentages of Free soaring.
  EXPECT_EQ(shots.at(1).row_text(7, 18, 47),
            db::PADC("Launch Fee 100.00%     Soar Fee   0.00%", 47));
  EXPECT_TRUE(changes.empty());
}

TEST_F(Exceptions, FixedEntriesCannotBeEditedOrDeleted) {
  const auto before = all_records();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Old screens are cleared so that the messages found below come from this entry and not from
    // an earlier pass.
    shots.clear();
    capture();
    const std::string down = "{DOWN*" + std::to_string(i) + "}";
    // Each x is the key that dismisses a refusal. No keys left over means both messages waited for
    // one and no form swallowed the rest.
    run(down + "{F3}x{F4}x{ESC}");
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(shown("Fixed entry cannot edit"));
    EXPECT_TRUE(shown("Fixed entry cannot delete"));
  }
  EXPECT_EQ(all_records(), before);
  EXPECT_TRUE(changes.empty());
}

TEST_F(Exceptions, EditingStartsBothPercentagesAgainFrom100) {
  half_price();
  capture();
  run("{DOWN*5}{F3}{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  // The last screen belongs to the final {ESC}, so the one before it still shows the form, at the
  // third {ENTER}. It offers 100.00 twice although the entry holds 50 and 0.
  const term::Screen& form = shots.at(shots.size() - 2);
  EXPECT_EQ(form.row_text(7, 33, 6), "100.00");
  EXPECT_EQ(form.row_text(7, 54, 6), "100.00");
  EXPECT_EQ(form.row_text(21, 18, 47), db::PADC("Edit the Details.", 47));
  EXPECT_EQ(ex(6, "L_F"), "100.00");
  EXPECT_EQ(ex(6, "S_F"), "100.00");
  EXPECT_TRUE(changes.empty()) << "nothing was typed over";
}

TEST_F(Exceptions, ADeletedEntryKeepsItsPercentagesUntilANewOneStartsFrom100) {
  half_price();
  capture();
  run("{DOWN*5}{F4}Y{ESC}");
  EXPECT_TRUE(shown(" Delete Half price launch ? (Y/N)"));
  EXPECT_EQ(ex(6, "DETAILS"), "");
  // Deleting blanks only the name, which is what makes the entry free; the old percentages stay in
  // the record.
  EXPECT_EQ(ex(6, "L_F"), "50.00");
  EXPECT_EQ(ex(6, "S_F"), "0.00");
  EXPECT_EQ(changes, std::vector<std::string>{"E"});

  changes.clear();
  shots.clear();
  // {F2} takes the freed entry 6. 80 is typed for the launch fee and {ENTER} keeps the offered 100
  // for soaring, so the old 0.00 is not carried over.
  run("{F2}Check flight{ENTER}80{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("Enter the New Details."));
  EXPECT_EQ(ex(6, "DETAILS"), "Check flight");
  EXPECT_EQ(ex(6, "L_F"), "80.00");
  EXPECT_EQ(ex(6, "S_F"), "100.00");
  EXPECT_EQ(changes, std::vector<std::string>{"E"});
  // The freed entry was reused, not a new one appended.
  EXPECT_EQ(excep().reccount(), 25u);
}

TEST_F(Exceptions, NamesAreUniqueIgnoringCase) {
  half_price();
  capture();
  // Renaming to another entry's name in other case is refused and asked again; Esc keeps it.
  run("{DOWN*5}{F3}{C-Y}free SOARING{ENTER}x{ESC}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("ALREADY IN LIBRARY"));
  EXPECT_EQ(ex(6, "DETAILS"), "Half price launch");
  // Leaving the form with Esc stores nothing, so the 100 offered on editing does not replace the
  // 50.
  EXPECT_EQ(ex(6, "L_F"), "50.00");
  EXPECT_TRUE(changes.empty());
  // Its own name in other case is fine, and counts as a change.
  run("{DOWN*5}{F3}{C-Y}HALF PRICE LAUNCH{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(ex(6, "DETAILS"), "HALF PRICE LAUNCH");
  EXPECT_EQ(changes, std::vector<std::string>{"E"});
}

TEST_F(Exceptions, AFullLibraryAddsNothing) {
  // Naming entries 6 to 25 leaves no free one for {F2} to take.
  for (std::uint32_t r = 6; r <= 25; ++r) {
    excep().go_to(r);
    excep().put_str("DETAILS", "Rule " + std::to_string(r));
  }
  excep().commit();
  const auto before = all_records();
  capture();
  run("{F2}x{ESC}");
  EXPECT_TRUE(shown("Library full, edit or delete an existing entry"));
  EXPECT_EQ(all_records(), before);
  EXPECT_TRUE(changes.empty());
}

TEST_F(Exceptions, TypeAheadSearchesInRecordOrder) {
  capture();
  // p: P1 to pay; f: PF fails, F finds Free soaring (before Free flight); o: FO fails, O finds
  // Overwrite fees; x: neither OX nor X, stays.
  run("pfox{ESC}");
  // The highlighted entry: the row not in the colour of an empty row of the list.
  auto current = [&](std::size_t i) {
    const term::Screen& s = shots.at(i);
    // Rows 8 to 12 hold the five named entries, and row 20 is empty, so its colour serves as the
    // plain one.
    for (int row = 8; row <= 12; ++row)
      if (s.at(row, 31).attr != s.at(20, 31).attr) return db::TRIM(s.row_text(row, 31, 20));
    return std::string();
  };
  EXPECT_EQ(current(1), "P1 to pay");
  EXPECT_EQ(current(2), "Free soaring");
  EXPECT_EQ(current(3), "Overwrite fees");
  EXPECT_EQ(current(4), "Overwrite fees");
  // A letter that fails when added to the search text starts a new text by itself, and stays there
  // even if it finds nothing.
  EXPECT_EQ(tariff_state().excep_search, "X");
}

TEST_F(Exceptions, InBrowseModeF2F3F4OnlySaySo) {
  ui::settings().LOOK = true;
  half_price();
  const auto before = all_records();
  // {F3} and {F4} are tried on entry 6, which is not fixed, so the refusal can only come from
  // browse mode.
  for (const char* script : {"{F2}", "{DOWN*5}{F3}", "{DOWN*5}{F4}"}) {
    SCOPED_TRACE(script);
    shots.clear();
    capture();
    run(std::string(script) + "x{ESC}");
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(shown("! Program in Browse Mode !"));
  }
  EXPECT_EQ(all_records(), before);
  EXPECT_TRUE(changes.empty());
}

TEST_F(Exceptions, ATableFromTheMediumIsShownAsItIsAndEditedOneEntryOnly) {
  // Twelve entries: two named alike, one too wide for its percentage.
  db::areas().close("EXCEP");
  const auto path = club.path("EXCEP.DBF");
  db::create_table(path, store::excep_layout());
  db::Table& e = db::areas().use(path, 8);
  for (int i = 1; i <= 12; ++i) {
    e.append_blank();
    // Entries 1 and 3 are named Twice, entry 2 Wide, and 4 to 12 stay unnamed.
    if (i <= 3) e.put_str("DETAILS", i == 3 ? "Twice" : (i == 1 ? "Twice" : "Wide"));
  }
  e.go_to(2);
  // put_raw stores the digits as given, with no decimal point, so the field holds something the
  // list's usual 100.00 form has no room for.
  e.put_raw(e.field_index("L_F"), "999999");
  e.commit();
  const auto before = all_records();
  capture();
  // The second "Twice" is listed too; the first is renamed.
  run("{F3}{C-Y}Once{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(shots.at(0).row_text(8, 31, 20), db::PADR("Twice", 20));
  EXPECT_EQ(shots.at(0).row_text(9, 31, 20), db::PADR("Wide", 20));
  EXPECT_EQ(shots.at(0).row_text(10, 31, 20), db::PADR("Twice", 20));
  EXPECT_EQ(excep().reccount(), 12u);
  const auto after = all_records();
  // The loop starts at index 1 to leave out the renamed entry 1; entries 2 to 12 must be byte for
  // byte as before, the wide value included.
  for (std::size_t i = 1; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i + 1;
  EXPECT_EQ(ex(1, "DETAILS"), "Once");
}

}  // namespace
}  // namespace tbk::tariff

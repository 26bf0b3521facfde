/*
 * Drives the setup screen for membership classes and launch fees with key scripts, then compares
 * captured screens, class records and launch-type records. A class is a slot in a table of fixed
 * size: adding fills a slot with a blank name and deleting blanks the name, so slot numbers and
 * code letters stay put. Each run of L_F opens on the first class in name order, which is why
 * scripts begin with a move or a letter. Shot n is the screen after n keys.
 */
#include "tariff/class_library.h"

#include <gtest/gtest.h>

#include "tariff_fixture.h"

namespace tbk::tariff {
namespace {

// Slots of the seeded table: A FULL, B TRIAL, C RECIP, D BGA-DAY; the list shows them in name
// order BGA-DAY, FULL, RECIP, TRIAL and opens on BGA-DAY.
constexpr std::uint32_t kFull = 1, kTrial = 2, kRecip = 3, kBgaDay = 4;

class ClassLibrary : public test::TariffTest {
 protected:
  void run(std::string_view script) {
    keys(script);
    L_F();
  }
  std::string bytes(const term::Screen& s, int row, int col, int len) const {
    return s.row_bytes(row, col, len);
  }
  // Whole records are taken, so a comparison also catches a change in a field the test does not
  // name.
  std::vector<std::string> all_records() {
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= lf().reccount(); ++r) out.push_back(record(lf(), r));
    return out;
  }
};

TEST_F(ClassLibrary, ShowsTheCurrentClassInEveryPanel) {
  set_class(kFull, "J_FEE", "25");
  set_class(kFull, "YEAR1", "100");
  set_class(kFull, "M_FEE", "120");
  set_class(kFull, "REN_MONTH", "4");
  set_class(kFull, "APR", "90");
  set_class(kFull, "MAR", "10");
  set_class(kFull, "F1", "7.5");
  set_class(kFull, "F2", "30");
  set_class(kFull, "SOAR", "T");
  set_class(kFull, "LTAX", "T");
  set_class(kFull, "DISCNT", "50");
  set_class(kFull, "OFFPEAK", "T");
  set_class(kFull, "OPL", "90");
  set_class(kFull, "OPS", "80");
  set_class(kFull, "RATETWO", "RECIP");
  set_class(kFull, "RATENAME", "FULL");
  set_class(kFull, "PARENTPAY", "T");
  set_class(kFull, "STATUS", "3");
  // The two tables refer to each other by slot number: a class holds its fee for launch type 2 in
  // F2, and launch type 2 holds the free minutes of class 1 in FREEM_01.
  launch().go_to(2);
  launch().put_num("FREEM_01", 10);
  launch().commit();
  capture();
  run("{DOWN}{ESC}");
  ASSERT_EQ(shots.size(), 2u);
  const term::Screen& s = shots[1];
  EXPECT_EQ(s.row_text(0),
            db::PADC("SETUP for Membership Classes & Launch Fees   (ESC exits)", 80));
  // The line is compared as bytes because of the byte 18 hex in it. The literal is split after
  // that escape because F and 8 are hex digits and would be read as part of it.
  EXPECT_EQ(bytes(s, 1, 20, 59), " FULL    " + std::string(23, ' ') +
                                     "Soaring adjust  50% \x18"
                                     "F8    ");
  EXPECT_EQ(s.row_text(2, 1, 17), "Class FULL       ");
  const std::vector<std::string> list{"BGA-DAY  Temp    ", "FULL     Club    ", "RECIP    Club    ",
                                      "TRIAL    Temp    ", std::string(17, ' ')};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.row_text(4 + i, 1, 17), list[i]) << i;
  EXPECT_NE(s.at(5, 1).attr, s.at(4, 1).attr) << "FULL is highlighted";
  // Some answers are stored under fields of another sense: Solo Flying is the opposite of
  // NONFLYING, Proxy Payer is PARENTPAY, and status 3 reads Pre-Solo. The class named in RATETWO
  // applies after the first flight.
  const std::vector<std::string> details{
      " Solo Flying > Y ", " Ask Launch  > N ", " Party Status> N ", " Proxy Payer > Y ",
      "  (Not forced)   ", "Pilot Status:    ", "Pre-Solo         ", ">1 flt @ RECIP   ",
      "F2 add. F3 edit  ", "F4 delete        "};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.row_text(14 + i, 1, 17), details[i]) << 14 + i;

  EXPECT_EQ(s.row_text(2, 20, 59), " MEMBERSHIP Fee      LAUNCH Type & Fee     SOARING   VAT   ");
  EXPECT_EQ(s.row_text(3, 20, 59), " Edit:      F5        F6          F7        F8   F9   F10  ");
  // REN_MONTH 4 makes the twelve months run from APR on row 8 to MAR on row 19. M_FEE is the
  // yearly amount that follows.
  const std::vector<std::string> fees{
      "       FULL        ", "Joining fee   25.00", "   1st year  100.00",
      "If joining in:     ", "        APR   90.00", "        MAY    0.00"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.row_text(4 + i, 20, 19), fees[i]) << 4 + i;
  EXPECT_EQ(s.row_text(19, 20, 19), "        MAR   10.00");
  EXPECT_EQ(s.row_text(20, 20, 19), "   Then at   120.00");
  EXPECT_EQ(s.row_text(21, 20, 19), "per annum, due on  ");
  EXPECT_EQ(s.row_text(22, 20, 19), "1st APR            ");

  // Launch panel: type and aerotow mark, fee (blank when not above 0), free minutes.
  auto slot_row = [&](int row) {
    return s.row_text(row, 41, 9) + "|" + s.row_text(row, 52, 7) + "|" + s.row_text(row, 69, 2);
  };
  // Launch type n is on row n + 3. F2 was stored as 30 and shows two decimals; F3 is empty and
  // leaves its column blank, while its free minutes still read 0.
  EXPECT_EQ(slot_row(4), "WINCH    |   7.50| 0");
  EXPECT_EQ(slot_row(5), "A/T 1500*|  30.00|10");
  EXPECT_EQ(slot_row(6), "A/T 2000*|       | 0");
  EXPECT_EQ(slot_row(9), "         |       | 0");
  EXPECT_EQ(s.row_text(4, 63, 6), "After ");
  EXPECT_EQ(s.row_text(4, 73, 5), " Yes ");
  EXPECT_EQ(bytes(s, 24, 0, 80),
            db::PADR(" FULL     Off-Peak Rates  90% launch   80% soaring     (\x18"
                     "F3 edit  \x18"
                     "F2 turn off)",
                     80));
  // On BGA-DAY, the first class, before the Down: a temporary class, no off-peak.
  const term::Screen& first = shots[0];
  // A temporary class gets a different panel, with one fee and a validity. No period unit is
  // stored yet, so just the plural "s" follows the 0.
  EXPECT_EQ(first.row_text(4, 20, 19), "      BGA-DAY      ");
  EXPECT_EQ(first.row_text(5, 20, 19), "Fee    0.00        ");
  EXPECT_EQ(first.row_text(6, 20, 19), " Valid   0 s       ");
  EXPECT_EQ(first.row_text(7, 20, 19), std::string(19, ' '));
  EXPECT_EQ(bytes(first, 24, 0, 80), db::PADC("Off-Peak Rates not applied to BGA-DAY         (\x18"
                                              "F2) toggles)",
                                              80));
  // The script only moves and leaves, and still one "L" is recorded.
  EXPECT_EQ(changes, std::vector<std::string>{"L"});
}

TEST_F(ClassLibrary, ClassLineNotesAddressAndSoaring) {
  struct Case {
    const char* contact;
    const char* soar;
    std::string line;
  };
  const Case cases[] = {
      {"F", "F", " FULL    " + std::string(50, ' ')},
      {"T", "F", " FULL      Address reqd at joinup" + std::string(26, ' ')},
      {"F", "T",
       " FULL    " + std::string(23, ' ') +
           "Soaring adjust   7% \x18"
           "F8    "},
      {"T", "T",
       " FULL     Address reqd at joinup.    Soar adjust   7% \x18"
       "F8   "},
  };
  // A one-digit percentage is right-aligned in the same columns as a two-digit one. When both
  // notes apply, the soaring text is shortened so that they fit on one line.
  set_class(kFull, "DISCNT", "7");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.contact) + c.soar);
    set_class(kFull, "CONTACT", c.contact);
    set_class(kFull, "SOAR", c.soar);
    shots.clear();
    capture();
    // {DOWN} is needed in each pass because the screen opens on BGA-DAY again.
    run("{DOWN}{ESC}");
    EXPECT_EQ(shots.at(1).row_bytes(1, 20, 60), db::PADR(c.line, 60));
  }
}

TEST_F(ClassLibrary, TypeAheadSearchesNamesFromTheTopAndStartsAgainAfterFive) {
  // Both names begin with TRIAL, and the shorter sorts first, so the letters up to the fifth stay
  // on TRIAL.
  set_class(5, "MEMBER", "TRIALBIG");
  capture();
  // t: TRIAL; r: TR still TRIAL; x: neither TRX nor X, stays; trial + b: the text had five
  // characters, so B alone is sought (BGA-DAY), not TRIALB (TRIALBIG).
  run("trxtrialb{ESC}");
  auto current = [&](std::size_t i) { return db::TRIM(shots.at(i).row_text(1, 21, 8)); };
  EXPECT_EQ(current(1), "TRIAL");
  EXPECT_EQ(current(2), "TRIAL");
  EXPECT_EQ(current(3), "TRIAL");
  // A key is tried joined to the text so far and, failing that, alone. Once five characters are
  // held, the next key goes straight to being a new text, and unlike in the aircraft list it
  // searches at once.
  EXPECT_EQ(current(9), "BGA-DAY");
  EXPECT_EQ(tariff_state().class_search, "B");
}

TEST_F(ClassLibrary, EditWalksEveryQuestion) {
  // TRIAL: a temporary party class with status 2. Rename it, keep it temporary, not solo,
  // ask the launch type (then party clears it), forced proxy, status Pre-Solo, FULL after the
  // first flight, address asked.
  run("t{F3}{C-Y}daymemb{ENTER}{ENTER}NY{ENTER}{UP}{ENTER}Y{ENTER}{DOWN}{ENTER}Y{DOWN}{ENTER}Y"
      "{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kTrial, "MEMBER"), "daymemb");
  EXPECT_EQ(cls(kTrial, "M_TYPE"), "Temp");
  EXPECT_EQ(cls(kTrial, "N_TYPE"), "2");
  // The answer N to solo flying is stored as true, since the field holds the opposite.
  EXPECT_EQ(cls(kTrial, "NONFLYING"), "T");
  EXPECT_EQ(cls(kTrial, "LIST"), "T");
  // The Y given for the launch type does not last: the later Y for a party class resets it.
  EXPECT_EQ(cls(kTrial, "LTYPE"), "F");
  EXPECT_EQ(cls(kTrial, "PARTY"), "T");
  EXPECT_EQ(cls(kTrial, "PARENTPAY"), "T");
  EXPECT_EQ(cls(kTrial, "FORCEPROXY"), "T");
  EXPECT_EQ(cls(kTrial, "STATUS"), "3");
  EXPECT_EQ(cls(kTrial, "RATETWO"), "FULL");
  EXPECT_EQ(cls(kTrial, "CONTACT"), "T");
  // Members refer to a class by this letter, so a renamed class must keep it or its members would
  // lose their class.
  EXPECT_EQ(cls(kTrial, "CODE"), "B");
  EXPECT_EQ(played().back(), "GOODTONE");
}

TEST_F(ClassLibrary, RenamingIgnoresCaseOnlyForItsOwnSlot) {
  // The slot being edited is left out of the duplicate check, or changing the case of its own name
  // would be refused. In the second edit x clears the message and the first {ESC} drops the edit.
  capture();
  // FULL to "full": accepted. Then to "trial": refused, asked again, Esc keeps "full".
  run("{DOWN}{F3}{C-Y}full{ENTER}{ENTER*7}{F3}{C-Y}trial{ENTER}x{ESC}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kFull, "MEMBER"), "full");
  EXPECT_EQ(cls(kTrial, "MEMBER"), "TRIAL");
  EXPECT_TRUE(shown("ALREADY IN LIBRARY"));
}

TEST_F(ClassLibrary, AMemberOfTheClassIsWarnedAbout) {
  member("SMITH,JOHN", "A");
  capture();
  // N returns to the list and Y goes on to the name question, where {ESC} gives up. The member is
  // tied to FULL by the letter A.
  run("{DOWN}{F3}N{F3}Y{ESC}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("Edit FULL but preserve its context. Proceed? (Y/N)"));
  EXPECT_EQ(played().at(0), "WARNTONE");
  EXPECT_EQ(cls(kFull, "MEMBER"), "FULL");
}

TEST_F(ClassLibrary, ADeletedClassKeepsItsFeesForTheNextClassInItsSlot) {
  set_class(kRecip, "F1", "9.99");
  set_class(kRecip, "SOAR", "T");
  const std::string before = record(lf(), kRecip);
  capture();
  run("{DOWN*2}{F4}Y{ESC}");
  EXPECT_TRUE(shown(" Delete RECIP ? (Y/N)"));
  EXPECT_EQ(cls(kRecip, "MEMBER"), "");
  // The expected record is the old one with the eight bytes of MEMBER blanked, found through the
  // field's offset. Fees, flags and code letter must match byte for byte.
  std::string expect = before;
  const int at = lf().field_offset(lf().field_index("MEMBER"));
  expect.replace(static_cast<std::size_t>(at), 8, std::string(8, ' '));
  EXPECT_EQ(record(lf(), kRecip), expect) << "only the name goes";

  // The first free slot in name order is RECIP's (blank names first, then by record).
  shots.clear();
  // Slots 5 to 20 are blank as well, but record 3 comes first among equal names. The eighth letter
  // completes the name, so the seven {ENTER} answer the questions after it.
  run("{F2}newclass{ENTER*7}{ESC}");
  EXPECT_EQ(cls(kRecip, "MEMBER"), "newclass");
  EXPECT_EQ(cls(kRecip, "F1"), "9.99");
  EXPECT_EQ(shots.back().row_text(4, 52, 7), "   9.99");
  // "After " appears because the soaring flag was inherited with the slot, just as the fee 9.99
  // was.
  EXPECT_EQ(shots.back().row_text(4, 63, 6), "After ");
  EXPECT_EQ(lf().reccount(), 20u);
}

TEST_F(ClassLibrary, AFullLibraryAddsNothing) {
  // The four seeded classes and these sixteen use up the 20 slots.
  for (std::uint32_t r = 5; r <= 20; ++r) set_class(r, "MEMBER", "C" + std::to_string(r));
  const auto before = all_records();
  capture();
  run("{F2}x{ESC}");
  EXPECT_TRUE(shown("Library full, edit or delete an existing entry"));
  EXPECT_EQ(all_records(), before);
}

TEST_F(ClassLibrary, WithoutSoaringF9AndShiftF8AreIdle) {
  set_class(kTrial, "SOAR", "F");
  // The discount and the 12 free minutes are real stored values, so empty columns on the screen
  // come from the soaring flag being off and not from missing data.
  set_class(kTrial, "DISCNT", "5");
  launch().go_to(1);
  launch().put_num("FREEM_02", 12);
  launch().commit();
  const auto before = all_records();
  capture();
  run("t{F9}{S-F8}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(all_records(), before);
  const term::Screen& s = shots.back();
  EXPECT_EQ(s.row_text(4, 63, 6), "Free  ");
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(s.row_text(row, 69, 2), "  ") << row;
}

TEST_F(ClassLibrary, FeesMinutesDiscountAndOffPeakOfTheCurrentClass) {
  // The soaring flag has to be on, because {F9} and {S-F8} do nothing without it. For the same
  // reason the {F8} that turns it off comes last in the script.
  set_class(kFull, "SOAR", "T");
  run("{DOWN}{F7}{UP}{ENTER}12.5{ENTER}{ENTER}30{PGDN}"  // launch fees 1 and 3
      "{F9}5{ENTER}{ESC}"                                // 5 free minutes after a winch
      "{S-F8}25{ENTER}"                                  // soaring adjust
      "{S-F2}{S-F3}90{ENTER}80{ENTER}"                   // off-peak on, its percentages
      "{F10}{F8}{ESC}");                                 // VAT on, soaring off
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kFull, "F1"), "12.50");
  EXPECT_EQ(cls(kFull, "F2"), "") << "left as it was";
  EXPECT_EQ(cls(kFull, "F3"), "30.00");
  // The minutes went to launch type 1 under the number of FULL alone; the next class's field stays
  // 0.
  EXPECT_EQ(launch().rec_at(1).get_int("FREEM_01"), 5);
  EXPECT_EQ(launch().rec_at(1).get_int("FREEM_02"), 0);
  EXPECT_EQ(cls(kFull, "DISCNT"), "25");
  EXPECT_EQ(cls(kFull, "OFFPEAK"), "T");
  EXPECT_EQ(cls(kFull, "OPL"), "90");
  EXPECT_EQ(cls(kFull, "OPS"), "80");
  EXPECT_EQ(cls(kFull, "LTAX"), "T");
  EXPECT_EQ(cls(kFull, "SOAR"), "F");
  // Fees belong to the current class, so TRIAL has none.
  EXPECT_EQ(cls(kTrial, "F1"), "");
}

TEST_F(ClassLibrary, AprilRenewalGoesIntoEveryClubClassInUse) {
  // Its name is still blank, so it tells a check of the class type alone from one that also asks
  // for a name.
  set_class(5, "N_TYPE", "1");  // a free slot that was a club class
  capture();
  // FULL: joining 25, first year 100, April, April's fee 10, the rest left as they are.
  run("{DOWN}{F5}25{ENTER}100{ENTER}{DOWN*3}{ENTER}10{PGDN}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kFull, "J_FEE"), "25.00");
  EXPECT_EQ(cls(kFull, "YEAR1"), "100.00");
  EXPECT_EQ(cls(kFull, "APR"), "10.00");
  // An untouched month stays blank and is not stored as zero.
  EXPECT_EQ(cls(kFull, "JAN"), "") << "left as it was";
  EXPECT_EQ(cls(kFull, "M_PRD"), "Year");
  EXPECT_EQ(num(kFull, "REN_MONTH"), 4);
  // The renewal month is shared: setting it on FULL also writes it to RECIP, the other named club
  // class, while the temporary classes keep 0.
  EXPECT_EQ(num(kRecip, "REN_MONTH"), 4);
  EXPECT_EQ(num(kTrial, "REN_MONTH"), 0);
  EXPECT_EQ(num(kBgaDay, "REN_MONTH"), 0);
  EXPECT_EQ(num(5, "REN_MONTH"), 0) << "a free slot is not in use";
  // The month form starts at April.
  const term::Screen& form = shots.at(shots.size() - 2);
  // The last capture precedes {ESC}, so the one before it is the form while {PGDN} was awaited,
  // with 10 already typed.
  EXPECT_EQ(form.row_text(8, 20, 12), "        APR ");
  EXPECT_EQ(form.row_text(19, 20, 12), "        MAR ");
  EXPECT_EQ(shots.back().row_text(22, 20, 7), "1st APR");
}

TEST_F(ClassLibrary, TemporaryFeeCoversAPeriodOfAtLeastOne) {
  // A renewal month left from elsewhere, so that the 0 checked below is a reset and not an initial
  // value.
  set_class(kTrial, "REN_MONTH", "5");
  capture();
  // The period 0 is refused and asked again, so 3 is the answer kept. The next {DOWN}{ENTER} picks
  // the unit Month.
  run("t{F5}15{ENTER}0{ENTER}3{ENTER}{DOWN}{ENTER}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(cls(kTrial, "J_FEE"), "15.00");
  EXPECT_EQ(cls(kTrial, "PRD_MULT"), "3");
  EXPECT_EQ(cls(kTrial, "M_PRD"), "Month");
  EXPECT_EQ(num(kTrial, "REN_MONTH"), 0);
  EXPECT_EQ(shots.back().row_text(6, 20, 19), " Valid   3 Months  ");
}

TEST_F(ClassLibrary, LaunchTypesAreNamedInPlace) {
  set_class(kFull, "F5", "44");
  capture();
  // Blank slot 5, name slot 6 TUG (no question), slot 7 a new aerotow; then the help screen.
  run("{F6}N{DOWN*4}{C-Y}{ENTER}tug{ENTER}aerotow1Y{ESC}{F6}{ENTER}x{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  auto type = [&](std::uint32_t r) { return db::TRIM(launch().rec_at(r).get_str("TYPE")); };
  EXPECT_EQ(type(5), "");
  // The name typed as tug is stored in upper case.
  EXPECT_EQ(type(6), "TUG");
  EXPECT_FALSE(launch().rec_at(6).get_bool("ATOW"));
  EXPECT_EQ(type(7), "AEROTOW1");
  EXPECT_TRUE(launch().rec_at(7).get_bool("ATOW"));
  EXPECT_TRUE(launch().rec_at(5).get_bool("ATOW")) << "a blanked name keeps the rest";
  // The fee is tied to the slot number and not to the launch type's name, so blanking the name
  // leaves it in the class.
  EXPECT_EQ(cls(kFull, "F5"), "44.00");
  EXPECT_TRUE(shown("Is a tow plane needed? Y/N"));
  EXPECT_TRUE(shown("LAUNCH TYPES LIST"));
  EXPECT_EQ(launch().reccount(), 20u);
}

TEST_F(ClassLibrary, InBrowseModeEveryChangeKeyOnlySaysSo) {
  ui::settings().LOOK = true;
  // Both flags are on so that keys depending on them are live; {F9} and {S-F8} would otherwise be
  // idle and show no message.
  set_class(kFull, "SOAR", "T");
  set_class(kFull, "OFFPEAK", "T");
  const std::vector<std::string> launch_before = [&] {
    std::vector<std::string> v;
    for (std::uint32_t r = 1; r <= launch().reccount(); ++r) v.push_back(record(launch(), r));
    return v;
  }();
  const auto before = all_records();
  const char* scripts[] = {
      "{F2}", "{F3}", "{F4}",  "{F5}",   "{F6}N",  "{F7}{UP}{ENTER}", "{F7}{DOWN}{ENTER}",
      "{F8}", "{F9}", "{F10}", "{S-F2}", "{S-F3}", "{S-F8}"};
  // {F6} and {F7} need further keys before anything could be altered, hence their longer scripts.
  // The x after each script clears the message.
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    shots.clear();
    capture();
    run(std::string("{DOWN}") + script + "x{ESC}");
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(shown("! Program in Browse Mode !"));
    EXPECT_EQ(all_records(), before);
  }
  for (std::uint32_t r = 1; r <= launch().reccount(); ++r)
    EXPECT_EQ(record(launch(), r), launch_before[r - 1]);
}

TEST_F(ClassLibrary, ATableFromTheMediumIsShownAsItIsAndEditedOneSlotOnly) {
  // 25 class records with a duplicate and a blank code, fees too wide for their field, and
  // only three launch types.
  for (std::uint32_t r = 21; r <= 25; ++r) {
    lf().append_blank();
    lf().put_str("CODE", "Z");
    lf().put_str("MEMBER", "X" + std::to_string(r));
    lf().put_bool("SOAR", true);
    lf().commit();
  }
  set_class(22, "CODE", "A");
  set_class(23, "CODE", "");
  // Raw writes go to the current record, so the table must stand on FULL first.
  lf().go_to(kFull);
  lf().put_raw(lf().field_index("F1"), "*******");
  lf().put_raw(lf().field_index("F2"), "9999999");
  lf().commit();
  {
    // The open table is closed before its file is created anew; the replacement holds three
    // records instead of twenty.
    const auto path = club.path("LAUNCH.DBF");
    db::areas().close("LAUNCH");
    db::create_table(path, store::launch_layout());
    db::Table& l = db::areas().use(path, 5);
    for (const char* t : {"WINCH", "AEROTOW", "SLMG"}) {
      l.append_blank();
      l.put_str("TYPE", t);
    }
    l.commit();
  }
  const auto before = all_records();
  capture();
  // X21 is the first listed; its minutes are not shown (no FREEM_21). Then FULL's third fee.
  run("x{F9}f{F7}{UP}{ENTER}{ENTER*2}4.5{PGDN}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  const term::Screen& x21 = shots.at(1);
  EXPECT_EQ(x21.row_text(1, 21, 3), "X21");
  for (int row = 4; row <= 6; ++row) EXPECT_EQ(x21.row_text(row, 69, 2), "  ");
  const term::Screen& full = shots.at(3);
  EXPECT_EQ(full.row_text(4, 41, 18), "WINCH      *******");
  // 9999999 fits its field as stored, but with two decimals it needs ten characters and the column
  // has seven, so asterisks are shown.
  EXPECT_EQ(full.row_text(5, 41, 18), "AEROTOW    *******");
  // The table has no fourth launch type, so the row is blank.
  EXPECT_EQ(full.row_text(7, 41, 18), std::string(18, ' '));
  EXPECT_EQ(lf().reccount(), 25u);
  const auto after = all_records();
  // Index 0 is record 1, FULL, the one record allowed to differ, so the comparison starts at 1.
  for (std::size_t i = 1; i < before.size(); ++i)
    EXPECT_EQ(after[i], before[i]) << "record " << i + 1;
  // Passing over a fee with {ENTER} must not rewrite it: a value parsed and stored again would
  // lose these raw characters. Only the third fee was typed.
  EXPECT_EQ(lf().rec_at(kFull).raw("F1"), "*******");
  EXPECT_EQ(lf().rec_at(kFull).raw("F2"), "9999999");
  EXPECT_EQ(cls(kFull, "F3"), "4.50");
}

}  // namespace
}  // namespace tbk::tariff

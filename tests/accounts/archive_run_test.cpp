#include "accounts/archive_run.h"

#include <gtest/gtest.h>

#include <map>

#include "accounts/name_list.h"
#include "app/recovery.h"
#include "archive_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;
using Rows = std::vector<std::string>;

class ArchiveRun : public test::ArchiveTest {
 protected:
  const db::Date kToday = ymd(2023, 8, 15);

  // A small ledger: a debt of 25.00, an account at zero, a credit of 30.50 from the launch
  // point.
  void small_ledger() {
    add(E("SMITH,JOHN").dr("40.00").c('F').how(' ').on(ymd(2023, 7, 1)));
    add(E("SMITH,JOHN").cr("15.00").c('f').how('S').on(ymd(2023, 7, 2)));
    add(E("JONES,AMY").dr("10.00").c('M').how(' ').on(ymd(2023, 7, 3)));
    add(E("JONES,AMY").cr("10.00").c('m').how('Q').on(ymd(2023, 7, 4)));
    add(E("BROWN,BOB").cr("30.50").c('x').how('Q').st('L').on(ymd(2023, 7, 5)));
  }

  // Each record of a ledger-shaped file, its stamp left out.
  static Rows rows_of(const std::filesystem::path& file) {
    auto t = db::Table::open(file, db::Table::Mode::ReadOnly);
    Rows out;
    for (std::uint32_t n = 1; n <= t->reccount(); ++n) {
      const db::Rec r = t->rec_at(n);
      out.push_back(db::DTOS(r.get_date("DATE")) + "|" + db::TRIM(r.get_str("NAME")) + "|" +
                    r.get_money("DEBIT").str() + "|" + r.get_money("CREDIT").str() + "|" +
                    db::TRIM(r.get_str("DETAILS")) + "|" + r.get_str("HOW_PAID") + "|" +
                    r.get_str("CODE") + "|" + r.get_str("ENTRY_ID"));
    }
    return out;
  }
  // The same rows in state "D".
  static Rows archived(Rows rows) {
    for (std::string& r : rows) r.back() = 'D';
    return rows;
  }
  // Opens the account tables again from their files, as a start does (records a stop left
  // after the counted ones dropped first).
  void reopen() {
    db::areas().close_all();
    for (const char* alias : {"PILOTS", "L_FEE", "PARMS", "ACC", "ALLNAME", "ACC_ARC"}) {
      const store::TableEntry& e = store::table_entry(alias);
      db::drop_uncounted(club.path(e.file()));
      db::Table& t = db::areas().use(club.path(e.file()), e.area);
      if (e.has_index()) t.index_on(e.index.name, db::field_key(t, e.index.key));
      if (e.account_view) store::set_account_view(t);
    }
  }
};

TEST_F(ArchiveRun, NonZeroBalancesAreBroughtForwardAndEveryEntryIsArchived) {
  small_ledger();
  acc().commit();
  const Rows before = rows_of(club.path("ACC.DBF"));
  APURGE01(kToday);
  EXPECT_EQ(archive_files(), (Rows{"_A000001.DBF"}));
  EXPECT_EQ(rows_of(club.path("_A000001.DBF")), archived(before));
  EXPECT_FALSE(club.exists("ARCFLAG.DAT"));
  EXPECT_FALSE(club.exists("ARCTEMP.DBF"));
  // The visible ledger: the brought-forward entries in name order; nothing for the account at
  // zero.
  Rows visible;
  for (acc().go_top(); !acc().eof(); acc().skip())
    visible.push_back(db::TRIM(acc().get_str("NAME")) + "|" + acc().get_money("DEBIT").str() + "|" +
                      acc().get_money("CREDIT").str() + "|" + db::TRIM(acc().get_str("DETAILS")) +
                      "|" + acc().get_str("HOW_PAID") + acc().get_str("CODE") +
                      acc().get_str("ENTRY_ID") + "|" + db::DTOS(acc().get_date("DATE")));
  EXPECT_EQ(visible, (Rows{"BROWN,BOB|0.00|30.50|Balance B/fwd|SxA|20230815",
                           "SMITH,JOHN|25.00|0.00|Balance B/fwd|SxA|20230815"}));
  EXPECT_EQ(GET_BAL("SMITH,JOHN"), gbp("-25.00"));
  EXPECT_EQ(GET_BAL("BROWN,BOB"), gbp("30.50"));
  EXPECT_EQ(acc().reccount(), 7u);  // the archived entries wait in state "D" for the link
  EXPECT_FALSE(IN_ALLNAME("JONES,AMY"));
  EXPECT_TRUE(IN_ALLNAME("SMITH,JOHN"));
  EXPECT_TRUE(played("GOODTONE"));
}

TEST_F(ArchiveRun, MarkedEntriesWaitForTheLinkFirst) {
  small_ledger();
  EXPECT_TRUE(NONTODEL());
  for (char id : {'D', 'T'}) {
    SCOPED_TRACE(id);
    const std::uint32_t r = add(E("WAITING,ONE").cr("1.00").st(id));
    EXPECT_FALSE(NONTODEL());
    capture();
    keys("x");
    MANPURGE();
    EXPECT_NE(shots.find("Cannot archive account until after Log System link.   Hit a key"),
              std::string::npos);
    EXPECT_TRUE(archive_files().empty());
    acc().go_to(r);
    acc().delete_rec();
    acc().pack();
    shots.clear();
  }
  EXPECT_TRUE(NONTODEL());
}

TEST_F(ArchiveRun, ManualArchiveAsksAccordingToThePeriodAndTheLastArchive) {
  struct Case {
    int arc_days;
    const char* last;  // _LP.LPD, or none
    const char* question;
    bool bad_tone;
  };
  const Case kCases[] = {
      {0, nullptr, nullptr, false},
      {0, "12/08/23", "Last Archived 3 days ago. Do it now?     Y/N", true},
      {0, "01/01/23", "Last Archived 226 days ago. Do it now?     Y/N", false},
      {180, nullptr, nullptr, false},
      {180, "13/08/23", "Last Archived 2 days ago. Do it now?     Y/N", true},
      {180, "01/06/23", "Set to Auto-prompt for Archive from 28/11/23.  Archive now?     Y/N",
       false},
  };
  small_ledger();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.arc_days) + (c.last ? c.last : " none"));
    set_parm("ARC_DAYS", c.arc_days);
    std::filesystem::remove(club.path("_LP.LPD"));
    if (c.last) write_lp(c.last);
    term::console().recorded_sound()->clear();
    capture();
    keys(c.question ? "YN" : "N");  // yes to the first question, no to the confirmation
    MANPURGE();
    EXPECT_EQ(keys("").keys_left(), 0u);
    if (c.question) {
      EXPECT_NE(shots.find(c.question), std::string::npos);
    }
    EXPECT_NE(shots.find("Confirm archive account now.       Y/N?"), std::string::npos);
    EXPECT_EQ(played("BADTONE"), c.bad_tone);
    EXPECT_TRUE(archive_files().empty());
    shots.clear();
  }
  // "No" to the first question ends it there.
  capture();
  keys("N");
  MANPURGE();
  EXPECT_EQ(shots.find("Confirm archive account"), std::string::npos);
  // Yes to both archives now and dates the archive.
  keys("YY");
  MANPURGE();
  EXPECT_EQ(archive_files(), (Rows{"_A000001.DBF"}));
  EXPECT_EQ(lp_text(), "15/08/23  \r\n\x1A");
}

TEST_F(ArchiveRun, ThePromptComesTheDayAfterThePeriodHasRun) {
  set_parm("ARC_DAYS", 30);
  write_lp("01/03/23");
  capture();
  EXPECT_FALSE(TIMETOARCH(ymd(2023, 3, 31)));
  EXPECT_EQ(shots.find("Do it now?"), std::string::npos);
  keys("Y");
  EXPECT_TRUE(TIMETOARCH(ymd(2023, 4, 1)));
  EXPECT_NE(shots.find("Archive account. Do it now?     Y/N"), std::string::npos);
  keys("N");
  EXPECT_FALSE(TIMETOARCH(ymd(2023, 4, 1)));
  // Without the file the first archive is due at once, and the file is started.
  std::filesystem::remove(club.path("_LP.LPD"));
  EXPECT_TRUE(TIMETOARCH(ymd(2023, 4, 1)));
  EXPECT_EQ(lp_text(), "01/04/23  \r\n\x1A");
}

TEST_F(ArchiveRun, FirstStartArchivesAfterTheClockCheckWithoutAsking) {
  small_ledger();
  capture();
  keys("xY");  // the notice, then yes: the clock is right
  AUTOPURGE();
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("Account Archive Maybe Due.  Press a key & check correct date"),
            std::string::npos);
  EXPECT_NE(shots.find("Is it   1030 hrs"), std::string::npos);
  EXPECT_EQ(shots.find("Do it now?"), std::string::npos);
  EXPECT_EQ(archive_files(), (Rows{"_A000001.DBF"}));
  EXPECT_EQ(lp_text(), "15/08/23  \r\n\x1A");
  // Now the archived entries wait for the link: the reminder, and nothing else.
  shots.clear();
  keys("x");
  AUTOPURGE();
  EXPECT_NE(shots.find("This has data for the Log System, link soon.  Hit a key"),
            std::string::npos);
  EXPECT_EQ(archive_files(), (Rows{"_A000001.DBF"}));
}

TEST_F(ArchiveRun, NoPromptingWhenTheArchivePeriodIsZero) {
  small_ledger();
  set_parm("ARC_DAYS", 0);
  AUTOPURGE();
  EXPECT_TRUE(archive_files().empty());
  EXPECT_FALSE(club.exists("_LP.LPD"));
}

// A failure at each file operation of the run in turn, each followed by a start: the ledger is
// then as before the run (put back) or as after it (done), and the archive holds every entry
// once or is not there at all.
TEST_F(ArchiveRun, AFailureAtAnyFileStepLeavesTheLedgerBeforeOrAfterTheRun) {
  small_ledger();
  acc().commit();
  db::areas().close_all();
  const std::string pristine = club.read("ACC.DBF");
  const Rows before = rows_of(club.path("ACC.DBF"));
  reopen();
  APURGE01(kToday);
  db::areas().close_all();
  const Rows after = rows_of(club.path("ACC.DBF"));
  ASSERT_NE(before, after);

  std::map<std::string, int> outcomes;
  for (const os::FileOp op : {os::FileOp::Open, os::FileOp::Read, os::FileOp::Write,
                              os::FileOp::Rename, os::FileOp::Copy, os::FileOp::Erase}) {
    for (int skip = 0;; ++skip) {
      const std::string step = std::to_string(static_cast<int>(op)) + "/" + std::to_string(skip);
      SCOPED_TRACE(step);
      for (const std::string& f : archive_files()) std::filesystem::remove(club.path(f));
      club.write("ACC.DBF", pristine);
      reopen();
      bool failed = false;
      {
        test::FailNext fail(op, 1, skip);
        try {
          APURGE01(kToday);
        } catch (const os::OsError&) {
          failed = true;
        }
      }
      db::areas().close_all();
      if (!failed) break;  // the run has fewer operations of this kind
      keys("x");
      app::recover_archive();
      EXPECT_FALSE(club.exists("ARCFLAG.DAT"));
      EXPECT_FALSE(club.exists("ARCTEMP.DBF"));
      const Rows now = rows_of(club.path("ACC.DBF"));
      if (now == before) {
        ++outcomes["before"];
        EXPECT_TRUE(archive_files().empty());
      } else {
        ++outcomes["after"];
        EXPECT_EQ(now, after);
        EXPECT_EQ(archive_files(), (Rows{"_A000001.DBF"}));
        EXPECT_EQ(rows_of(club.path("_A000001.DBF")), archived(before));
      }
      ASSERT_LT(skip, 200);
    }
  }
  // Both ends were met: failures before the archive was safe, and after.
  EXPECT_GT(outcomes["before"], 5);
  EXPECT_GT(outcomes["after"], 0);
}

}  // namespace
}  // namespace tbk::accounts

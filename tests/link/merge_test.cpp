// The merge of the launch point's ledger copy into the local ledger.
#include "link/merge.h"

#include "link_fixture.h"
#include "platform/db/index.h"

namespace tbk::test {
namespace {

class MergeTest : public LinkTest {
 protected:
  void write_l_acc(const std::vector<Entry>& entries) {
    auto t = db::Table::create(club.path("L_ACC.DBF"), store::acc_layout());
    for (const Entry& e : entries) put_entry(*t, e);
    t->close();
  }
};

TEST_F(MergeTest, EveryStateMeetsItsRule) {
  const Entry same_l = Entry{"SMITH,JOHN"}.dr(1250).sec(1);
  const Entry local_only_l = Entry{"JONES,ANN"}.dr(500).sec(2);
  const Entry returned_a = Entry{"SMITH,JOHN"}.cr(2000).st('A').sec(3);
  const Entry unseen_a = Entry{"BROWN,TOM"}.cr(700).st('A').sec(4);
  const Entry archived_held = Entry{"OLD,MAN"}.dr(300).st('D').sec(5);
  const Entry archived_gone = Entry{"GONE,BOY"}.dr(400).st('D').sec(6);
  const Entry archived_as_a = Entry{"KEPT,ONE"}.cr(900).st('D').sec(7);
  const Entry new_l = Entry{"NEW,PILOT"}.dr(1800).sec(8);
  for (const Entry& e :
       {same_l, local_only_l, returned_a, unseen_a, archived_held, archived_gone, archived_as_a})
    local(e);
  // The launch point still lists the archived entry as live, and holds another as "A".
  Entry held_as_l = archived_held;
  held_as_l.id = 'L';
  Entry held_as_a = archived_as_a;
  held_as_a.id = 'A';
  write_l_acc({same_l, new_l, returned_a, held_as_l, held_as_a});

  const std::vector<std::string> expected = {
      "BROWN,TOM|0.00|7.00|A|4",  "JONES,ANN|5.00|0.00|L|2", "KEPT,ONE|0.00|9.00|D|7",
      "NEW,PILOT|18.00|0.00|L|8", "OLD,MAN|3.00|0.00|D|5",   "SMITH,JOHN|0.00|20.00|L|3",
      "SMITH,JOHN|12.50|0.00|L|1"};
  link::MergeReport r = link::LOOPBAK_AD();
  EXPECT_EQ(ledger(), expected);
  EXPECT_EQ(r.replaced, 1u);
  EXPECT_EQ(r.added, 2u);
  EXPECT_EQ(r.held_back, 1u);
  EXPECT_EQ(r.confirmed, 1u);
  EXPECT_EQ(r.dropped, 1u);

  // The same copy taken twice: every entry is there once.
  link::LOOPBAK_AD();
  EXPECT_EQ(ledger(), expected);

  // The view is back: the archived entries are hidden, the pointer on the first entry.
  EXPECT_TRUE(acc().has_filter());
  EXPECT_EQ(acc().count_visible(), 5u);
  EXPECT_FALSE(acc().eof());
  ASSERT_NE(acc().order(), nullptr);
  EXPECT_EQ(acc().order()->name(), "ACC");
  EXPECT_EQ(acc().get_str("NAME"), db::PADR("BROWN,TOM", 15));

  // Once the launch point has dropped them, the archived entries go.
  write_l_acc({same_l, new_l, returned_a});
  link::LOOPBAK_AD();
  const std::vector<std::string> after = ledger();
  EXPECT_EQ(std::count_if(after.begin(), after.end(),
                          [](const std::string& s) { return s.find("|D|") != std::string::npos; }),
            0);
  EXPECT_EQ(after.size(), 5u);
}

TEST_F(MergeTest, AnEntryDiffersInAnyComparedFieldIsAnotherEntry) {
  const Entry base = Entry{"SMITH,JOHN"}.dr(1250).sec(11);
  struct Case {
    const char* what;
    Entry lp;
    std::size_t entries;  // in the ledger afterwards
  };
  Entry other_sec = base, other_amount = base, other_details = base, padded = base;
  other_sec.seconds = 12;
  other_amount.debit = 1251;
  other_details.details = "Winch";
  padded.name = "SMITH,JOHN     ";  // names are compared trimmed
  const Case cases[] = {{"same", base, 1},
                        {"stamp", other_sec, 2},
                        {"amount", other_amount, 2},
                        {"details", other_details, 2},
                        {"padded name", padded, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    acc().zap();
    local(base);
    write_l_acc({c.lp});
    link::LOOPBAK_AD();
    EXPECT_EQ(ledger().size(), c.entries);
  }
}

TEST_F(MergeTest, AfterARestartTheTreasurersLatestEntriesComeBackOnce) {
  const Entry theirs = Entry{"SMITH,JOHN"}.dr(1250).sec(1);
  const Entry credit = Entry{"SMITH,JOHN"}.cr(1784).st('A').sec(2);
  const Entry debit = Entry{"JONES,ANN"}.dr(456).st('A').sec(3);
  write_l_acc({theirs, credit, debit});
  const std::vector<std::string> all = {"JONES,ANN|4.56|0.00|A|3", "SMITH,JOHN|0.00|17.84|A|2",
                                        "SMITH,JOHN|12.50|0.00|L|1"};
  link::MergeReport r = link::merge_ledger(club.path("L_ACC.DBF"), link::MergeMode::AfterRestart);
  EXPECT_EQ(ledger(), all);
  EXPECT_EQ(r.restored, 2u);
  // Done again (a stop before the restart was marked done): nothing twice; an entry already
  // turned into "L" here is not taken again either.
  acc().go_to(1);
  acc().put_str("ENTRY_ID", "L");
  acc().commit();
  link::merge_ledger(club.path("L_ACC.DBF"), link::MergeMode::AfterRestart);
  EXPECT_EQ(ledger().size(), 3u);
  // The usual merge never takes "A" entries in.
  acc().zap();
  link::merge_ledger(club.path("L_ACC.DBF"));
  EXPECT_EQ(ledger(), (std::vector<std::string>{"SMITH,JOHN|12.50|0.00|L|1"}));
}

}  // namespace
}  // namespace tbk::test

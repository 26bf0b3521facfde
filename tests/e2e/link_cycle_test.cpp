// A whole link cycle against the launch-point stand-in run as its own program: a new link, a
// flying day, the import at start-up, a credit, the export at quit, the launch point taking it
// and flying again, and the next import. Both ledgers must then agree entry for entry.
#include <gtest/gtest.h>

#include <map>

#include "../link/link_fixture.h"
#include "accounts/ledger.h"
#include "link/change_list.h"
#include "link/export.h"
#include "link/import.h"
#include "platform/os/shell.h"

namespace tbk::test {
namespace {

class LinkCycle : public LinkTest {
 public:
  int launchpoint(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(TBK_BINARY_DIR) + "/launchpoint");
    return os::run_program(args, {.input = std::nullopt, .quiet = true, .folder = club.base()});
  }
  // The same, with what it printed on standard output.
  std::string launchpoint_says(const std::vector<std::string>& args) {
    std::string cmd = "'" + std::string(TBK_BINARY_DIR) + "/launchpoint'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    const fs::path out = club.base() / "launchpoint.out";
    EXPECT_EQ(os::run_shell(cmd + " > '" + out.string() + "'",
                            {.input = std::nullopt, .quiet = false, .folder = club.base()}),
              0);
    return os::read_file(out);
  }
  std::string medium() const { return (drive / "VNTRL_T").string(); }

  // Whether a record is an entry of both ledgers: not struck out, not archived, not one of the
  // launch point's own "T" entries.
  static bool shared(const db::Rec& r) {
    const std::string id = r.get_str("ENTRY_ID");
    return !r.deleted() && (id == "L" || id == "A");
  }
  // How many copies of each entry a ledger-shaped table holds, its state aside (the launch
  // point keeps the treasurer's own entries as "A").
  static std::map<std::string, int> entries_of(db::Table& t) {
    std::map<std::string, int> out;
    for (std::uint32_t i = 1; i <= t.reccount(); ++i) {
      db::Rec r = t.rec_at(i);
      if (!shared(r)) continue;
      ++out[db::TRIM(r.get_str("NAME")) + "|" + db::ALLTRIM(r.get_str("DEBIT")) + "|" +
            db::ALLTRIM(r.get_str("CREDIT")) + "|" + db::ALLTRIM(r.get_str("SECONDS")) + "|" +
            db::DTOS(r.get_date("DATE")) + "|" + db::TRIM(r.get_str("DETAILS"))];
    }
    return out;
  }
  static std::map<std::string, long> balances_of(db::Table& t) {
    std::map<std::string, long> out;
    for (std::uint32_t i = 1; i <= t.reccount(); ++i) {
      db::Rec r = t.rec_at(i);
      if (!shared(r)) continue;
      out[db::TRIM(r.get_str("NAME"))] +=
          static_cast<long>((r.get_money("CREDIT") - r.get_money("DEBIT")).pence());
    }
    return out;
  }
};

TEST_F(LinkCycle, BothLedgersAgreeAfterAWholeCycle) {
  ASSERT_EQ(launchpoint(
                {"new-link", medium(), "--club", kClub, "--members", "15", "--date", "2023-08-01"}),
            0);
  ASSERT_EQ(launchpoint({"day", medium(), "--date", "2023-08-05", "--flights", "20", "--quirks"}),
            0);

  ASSERT_TRUE(link::START_IMPO());
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_GT(db::areas().table("PILOTS")->reccount(), 1u);
  EXPECT_GT(acc().reccount(), 0u);

  // The treasurer credits a member, then quits.
  db::Table& pilots = *db::areas().table("PILOTS");
  pilots.go_to(3);
  const std::string member = pilots.get_str("NAME");
  accounts::Posting credit;
  credit.name = member;
  credit.credit = db::Money::from_pence(2500);
  credit.details = "Cheque received";
  credit.how_paid = 'Q';
  credit.code = 'x';
  accounts::post_entry(credit);
  link::EXPORT();
  ASSERT_TRUE(link_has("F_T.ID"));

  ASSERT_EQ(launchpoint({"take", medium()}), 0);
  ASSERT_EQ(launchpoint({"day", medium(), "--date", "2023-08-06", "--flights", "20", "--quirks"}),
            0);
  ASSERT_TRUE(link::START_IMPO());
  EXPECT_EQ(link_text("F_L.ID"), "USED\r\n\x1A\x1A");

  auto lp = db::Table::open(drive / "VNTRL_T" / "ACC.DBF", db::Table::Mode::ReadOnly);
  const auto theirs = entries_of(*lp);
  const auto ours = entries_of(acc());
  // Every launch-point entry once, and nothing else.
  for (const auto& [entry, copies] : theirs)
    EXPECT_EQ(ours.count(entry) ? ours.at(entry) : 0, copies) << "theirs: " << entry;
  for (const auto& [entry, copies] : ours)
    EXPECT_TRUE(theirs.count(entry)) << "ours only: " << entry;
  for (std::uint32_t i = 1; i <= acc().reccount(); ++i)
    EXPECT_EQ(acc().rec_at(i).get_str("ENTRY_ID"), "L") << entry_text(acc().rec_at(i));
  bool found_credit = false;
  for (std::uint32_t i = 1; i <= acc().reccount(); ++i) {
    db::Rec r = acc().rec_at(i);
    if (db::TRIM(r.get_str("DETAILS")) == "Cheque received") {
      found_credit = true;
      EXPECT_EQ(r.get_str("ENTRY_ID"), "L");
      EXPECT_EQ(r.get_str("NAME"), member);
    }
  }
  EXPECT_TRUE(found_credit);
  const auto their_balances = balances_of(*lp);
  for (const auto& [name, pence] : their_balances)
    EXPECT_EQ(accounts::GET_BAL(name).pence(), pence) << name;
  EXPECT_EQ(balances_of(acc()), their_balances);

  // The launch point, a strict peer, finds every entry it holds in the next export once.
  lp.reset();
  link::EXPORT();
  EXPECT_EQ(launchpoint({"take", medium()}), 0);
}

TEST_F(LinkCycle, ARestartKeepsTheTreasurersLatestEntries) {
  ASSERT_EQ(launchpoint(
                {"new-link", medium(), "--club", kClub, "--members", "6", "--date", "2023-08-01"}),
            0);
  ASSERT_EQ(launchpoint({"day", medium(), "--date", "2023-08-05", "--flights", "8", "--quirks"}),
            0);
  ASSERT_TRUE(link::START_IMPO());
  EXPECT_EQ(keys_left(), 0u);
  db::Table& pilots = *db::areas().table("PILOTS");
  pilots.go_to(2);
  const std::string member = pilots.get_str("NAME");
  for (long pence : {1784L, -456L}) {
    accounts::Posting p;
    p.name = member;
    (pence > 0 ? p.credit : p.debit) = db::Money::from_pence(pence > 0 ? pence : -pence);
    p.details = pence > 0 ? "Cheque received" : "Sundry charge";
    p.how_paid = pence > 0 ? 'Q' : ' ';
    p.code = pence > 0 ? 'x' : 'X';
    accounts::post_entry(p);
  }
  link::EXPORT();
  ASSERT_EQ(launchpoint({"take", medium()}), 0);  // it holds both as "A" now
  ASSERT_EQ(
      launchpoint({"new-link", medium(), "--club", kClub, "--restart", "--date", "2023-08-07"}), 0);
  keys("Y");
  ASSERT_TRUE(link::START_IMPO());
  EXPECT_EQ(keys_left(), 0u);
  auto lp = db::Table::open(drive / "VNTRL_T" / "ACC.DBF", db::Table::Mode::ReadOnly);
  EXPECT_EQ(entries_of(acc()), entries_of(*lp));  // everything the launch point holds, once
  std::map<std::string, std::string> ours;
  for (std::uint32_t i = 1; i <= acc().reccount(); ++i)
    ours[db::TRIM(acc().rec_at(i).get_str("DETAILS"))] = acc().rec_at(i).get_str("ENTRY_ID");
  EXPECT_EQ(ours["Cheque received"], "A");
  EXPECT_EQ(ours["Sundry charge"], "A");
  EXPECT_EQ(accounts::GET_BAL(member).pence(), balances_of(*lp)[db::TRIM(member)]);
  EXPECT_FALSE(club.exists("RESTART.FLG"));
}

TEST_F(LinkCycle, ATariffChangeReachesTheLaunchPointAfterTwoQuits) {
  ASSERT_EQ(launchpoint(
                {"new-link", medium(), "--club", kClub, "--members", "5", "--date", "2023-08-01"}),
            0);
  ASSERT_TRUE(link::START_IMPO());
  db::Table& parms = *db::areas().table("PARMS");
  parms.go_to(1);
  parms.put_date("S_UPDATE", db::Date::from_ymd(2023, 8, 20));
  parms.commit();
  link::SET_EXPLST('S');
  link::EXPORT();
  link::EXPORT();  // the treasurer quits twice before the launch point takes the medium
  const std::string said = launchpoint_says({"take", medium()});
  EXPECT_NE(said.find("tariff changes: S from 20/08/23"), std::string::npos) << said;
}

}  // namespace
}  // namespace tbk::test

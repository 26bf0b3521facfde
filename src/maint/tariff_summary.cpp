/*
 * Writes the aircraft and membership class sections into the report that is already open. Each
 * public function puts guards on its table, chooses an order, walks the records and lets small
 * helpers turn the current record into lines. The helpers read whatever record the table stands
 * on, so they must be called before the loop skips on.
 */
#include "maint/tariff_summary.h"

#include <string>
#include <string_view>

#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/xbase.h"
#include "store/catalogue.h"
#include "store/parms_record.h"
#include "tariff/aircraft_kinds.h"
#include "tariff/aircraft_rates.h"
#include "tariff/class_queries.h"
#include "tariff/months.h"
#include "tariff/tariff_context.h"
#include "ui/report_file.h"

namespace tbk::maint {

namespace {

using db::ALLTRIM;
using db::LTRIM;
using db::PADR;
using db::STR;
using db::TRIM;

constexpr std::string_view kClassOrder = "DESC";
// Class letters whose aircraft also get the engine charge lines.
constexpr std::string_view kMotorClasses = "CHDIGJ";
enum ClassKind { kClubClass = 1, kTemporaryClass = 2 };
constexpr int kTrialLessonStatus = 2;

void line(std::string_view text) { ui::report_line(text); }
std::string indent(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string number(std::int64_t n, int width) { return STR(static_cast<double>(n), width); }
std::string trimmed(std::int64_t n) { return LTRIM(number(n, 3)); }
// A fee as the class lines show it: left-trimmed from 7 with 2 decimals, padded to 7.
std::string fee(db::Money m) { return PADR(LTRIM(STR(m, 7, 2)), 7); }

// Two limited tiers and an open one. Periods of 60 and 120 with rates of 30, 20 and 10 read "1st
// 60 units @ 30p/unit, next 120 units @ 20p/unit, then 10p/unit."
void tier_line(const tariff::RateSet& s) {
  line("     Soaring: 1st " + trimmed(s.period1) + " units @ " + trimmed(s.rate1) + "p/unit," +
       " next " + trimmed(s.period2) + " units @ " + trimmed(s.rate2) + "p/unit," + " then " +
       trimmed(s.rate3) + "p/unit.");
}

void engine_lines(const db::Table& g) {
  // The flag decides how the class launch fee is explained, as a fixed fee or an hourly rate, and
  // also the wording that introduces the soaring tiers.
  const bool fixed_fee = g.get_bool("L_LFEE");
  line("     Engine time is charged at " + STR(g.get_money("SLMGTACHO"), 6, 2) +
       " per tacho unit.");
  line("     If 'SLMG' is setup as a launch type in Membership Classes & Launch Fees,");
  line(std::string("     the Class fee set there will be ") +
       (fixed_fee ? "applied as a fixed fee." : "interpreted as an hourly rate."));
  line(fixed_fee ? "     The following soaring fees are set for airframe time:"
                 : "     The following soaring fees are also applied:");
}

void aircraft(const db::Table& g) {
  const char letter = tariff::class_letter(g.get_str("DESC"));
  line(indent(5) + g.get_str("G_NUM") + " " + g.get_str("G_TYPE") + indent(3) +
       tariff::AC_TYPE(letter) + indent(6) +
       tariff::GLIDER_STA(static_cast<int>(g.get_int("PIL_STAT"))));
  if (kMotorClasses.find(letter) != std::string_view::npos) engine_lines(g);
  // The first set is the one flown dual, as the aircraft screens head it.
  const tariff::AircraftRates rates = tariff::rates_of(g);
  // Without separate dual rates only the first set is printed, with no heading, and the second is
  // ignored.
  if (rates.dual) {
    line("     Dual:");
    tier_line(rates.first);
    line("     Solo:");
    tier_line(rates.second);
  } else {
    tier_line(rates.first);
  }
  line("");
}

std::string solo_flying(const db::Table& c) {
  return c.get_bool("NONFLYING") ? "NON-SOLO FLYING." : "SOLO FLYING.";
}

void club_class(const db::Table& c) {
  line(indent(5) + c.get_str("MEMBER") + "   CLUB CLASS, " + solo_flying(c));
  // The yearly fee is padded to 11, which is 7 for the amount and 4 for " pa.", so "Renew" starts
  // in the same column for each class.
  line("       Join " + fee(c.get_money("J_FEE")) + "  1st yr " + fee(c.get_money("YEAR1")) +
       "  then " + PADR(LTRIM(STR(c.get_money("M_FEE"), 7, 2)) + " pa.", 11) + "  Renew " +
       PADR(tariff::NTOCMONTH(static_cast<int>(c.get_int("REN_MONTH"))), 12));
  tariff::LF_STATUS();
}

void temporary_class(const db::Table& c) {
  // A trial lesson is still a temporary class; the status only adds words to its heading.
  const bool trial = c.get_int("STATUS") == kTrialLessonStatus;
  line(indent(5) + c.get_str("MEMBER") + "   TEMPORARY CLASS, " + solo_flying(c) +
       (trial ? " TRIAL LESSON." : ""));
  line(indent(7) + fee(c.get_money("J_FEE")) + " per " + number(c.get_int("PRD_MULT"), 3) + " " +
       c.get_str("M_PRD"));
  tariff::LF_STATUS();
}

// Every named class of one kind, in class-library order.
void classes_of_kind(db::Table& c, ClassKind kind) {
  for (c.go_top(); !c.eof(); c.skip()) {
    // Rows without a name are unused and are passed over. A row whose N_TYPE is neither 1 nor 2
    // appears in neither pass.
    if (c.get_int("N_TYPE") != kind || TRIM(c.get_str("MEMBER")).empty()) continue;
    if (kind == kClubClass)
      club_class(c);
    else
      temporary_class(c);
  }
}

}  // namespace

void gliders_summary() {
  line("");
  line("     GLIDERS:");
  line("        Soaring fees below are subject to Soaring Discount as setup in");
  line("        Membership Classes & Launch fees for each membership class.");
  line("");
  line("        Soaring is charged by units set at " +
       number(store::parms_record().get_int("SOAR_BASE"), 2) + " minute(s) intervals.");
  line("");
  db::Table& g = tariff::gliders();
  // Guards are undone in reverse order: the filter and order come back first, and then the table
  // returns to its record.
  const db::PosGuard keep_record(g);
  const db::FilterGuard keep_order(g);  // puts back the registration order
  // A filter left by the caller would hide aircraft from the list.
  g.clear_filter();
  // This index exists only for the listing. It is closed after the loop, before the guard selects
  // the earlier order again by name.
  g.index_on(kClassOrder, db::field_key(g, "DESC"));
  for (g.go_top(); !g.eof(); g.skip()) aircraft(g);
  g.close_index(kClassOrder);
}

void classes_summary() {
  const db::Table& p = store::parms_record();
  line(indent(5) + std::string(68, '*'));
  line("     MEMBERSHIP CLASSES & LAUNCH FEES:");
  line("");
  // Zero means no difference between private and club gliders, so it gets a sentence of its own
  // instead of "0% higher".
  const std::int64_t increase = p.get_int("PRIV_LNCH");
  if (increase == 0) {
    line("     LAUNCH FEES for PRIVATE GLIDERS are  the same as Club Gliders.");
    line("     (They can be set to be a % higher)");
  } else {
    line("     LAUNCH FEES for PRIVATE GLIDERS are " + ALLTRIM(number(increase, 3)) +
         "% higher than Club Gliders.");
  }
  line("");
  db::Table& c = tariff::l_fee();
  const db::PosGuard keep_record(c);
  const db::FilterGuard keep_order(c);
  c.set_order(store::table_entry("L_FEE").index.name);
  // Two passes over the same table put all club classes ahead of the temporary ones, whatever
  // their places in the library.
  classes_of_kind(c, kClubClass);
  classes_of_kind(c, kTemporaryClass);
}

}  // namespace tbk::maint

/*
 * Sets up how debts attract interest and puts those settings into words. The menu leads to a
 * screen that edits the shared parameter record directly, first the on/off switch and then, if it
 * is Y, the rules. After that screen the menu reads the rules back and either runs the interest
 * report or zeroes the charges, so the register follows the new settings at once. The settings
 * text is kept apart from the report that opens and shows it.
 */
#include "debts/interest_setup.h"

#include <string>
#include <vector>

#include "debts/debt_register.h"
#include "debts/interest.h"
#include "debts/interest_report.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/parms_record.h"
#include "ui/field_colours.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"

namespace tbk::debts {

namespace {

using db::LTRIM;
using db::STR;
using term::say;

std::string trimmed(std::int64_t n) { return LTRIM(STR(static_cast<double>(n), 10)); }
std::string pounds(Money m) { return LTRIM(STR(m, 10, 2)); }

// A number field's rule: 0 or more.
template <class T>
term::Rule not_negative(const T& value) {
  // Holds the field's variable by reference, so the test sees what has been typed and not the
  // value the form opened with; the variable must outlive the form.
  return [&value] { return value >= T{}; };
}

// Row 8: whether interest is charged at all.
void edit_switch(const ui::FieldColours& fc) {
  db::Table& p = store::parms_record();
  // Padded to one character so that an empty LINT still gives the form a field to type in.
  std::string lint = db::PADR(p.get_str("LINT"), 1);
  say(8, 8, "Charge interest on debts? Y/N ");
  term::EntryForm form;
  form.get(8, 38, lint, "!").colours(fc.enhanced, fc.unselected).valid([&] {
    return lint == "Y" || lint == "N";
  });
  form.read();
  p.put_str("LINT", lint);
  p.commit();
}

// Rows 9 to 19: the rules themselves, then the example.
void edit_rules(const ui::FieldColours& fc) {
  db::Table& p = store::parms_record();
  Date from = p.get_date("INT_FROM");
  std::int64_t age = p.get_int("DEBT_AGE");
  std::int64_t period = p.get_int("INT_PERIOD");
  Money rate = p.get_money("D_RATE");
  Money minimum = p.get_money("D_MIN");
  say(9, 8, "Start charging interest from    ");
  say(11, 8, "Ignore debts until  older   than     days");
  say(13, 8, "Charge member accounts at end of    day periods while in debt");
  say(15, 8, "Interest rate to be charged at         % APR of compound debt");
  say(17, 8, "Minimum amount to charge       \x9C");
  term::EntryForm form;
  // The start date has no rule and can be left empty, in which case INT_RULES zeroes the interest.
  form.get(9, 40, from).colours(fc.enhanced, fc.unselected);
  form.get(11, 41, age, "999").colours(fc.enhanced, fc.unselected).valid(not_negative(age));
  form.get(13, 41, period, "99").colours(fc.enhanced, fc.unselected).valid(not_negative(period));
  form.get(15, 41, rate, "99.99").colours(fc.enhanced, fc.unselected).valid(not_negative(rate));
  form.get(17, 40, minimum, "999.99")
      .colours(fc.enhanced, fc.unselected)
      .valid(not_negative(minimum));
  form.read();
  p.put_date("INT_FROM", from);
  p.put_int("DEBT_AGE", age);
  p.put_int("INT_PERIOD", period);
  p.put_money("D_RATE", rate);
  p.put_money("D_MIN", minimum);
  p.commit();
  term::clear(19, 4, 19, 76);
  // HOWMUCH is handed only the debt and the days, not the rate or minimum just typed, so the
  // record is written before the example is worked out. 2500 pence is the 25 in the text. That 25
  // stands in a literal of its own because a hex escape takes in every hex digit that follows it.
  say(19, 8,
      "Eg: After " + trimmed(age) + " days, a \x9C" + "25 debt would be charged \x9C" +
          pounds(HOWMUCH(Money::from_pence(2500), period)) + " every " + trimmed(period) +
          " days.");
}

void settings_lines(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) ui::report_line(l);
}

}  // namespace

void IRULES() {
  const ui::Settings& s = ui::settings();
  term::ScreenGuard guard(5, 3, 23, 77);
  term::set_colour(s.GET_COL);
  term::clear(5, 3, 23, 77);
  term::box(5, 3, 23, 77, term::kFrameSingle);
  term::set_cursor_shape(term::CursorShape::Block);
  term::say_in(6, 4, db::PADC("Setup Interest Charging Rules for Debtors", 73), s.HEAD_COL);
  const ui::FieldColours fc = ui::field_colours(s.GET_COL);
  for (;;) {
    edit_switch(fc);
    // Read back from the record because edit_switch returns nothing. For Y the question on row 8
    // gives way to the rules; otherwise rows 9 to 22 are cleared of rules left by an earlier pass.
    if (store::parms_record().get_str("LINT") == "Y") {
      term::clear(8, 4, 8, 76);
      edit_rules(fc);
    } else {
      term::clear(9, 4, 22, 76);
    }
    // Drawn after the branch above, whose clearing of rows 9 to 22 would wipe it.
    say(21, 8, "ESC EXITS");
    if (term::inkey(0) == term::key::Esc) return;
  }
}

void INT_RULES() {
  const ui::Settings& s = ui::settings();
  const std::vector<std::string> items = {"Interest Charging Rules", "View setup report"};
  int choice = 1;
  for (;;) {
    choice = ui::MENU_BOX(10, 5, 70, 3, s.MENU_COL, items, "SETUP RULES", true, choice);
    if (choice == 0) return;
    if (choice == 2) {
      REP_INTSET();
      continue;
    }
    if (!ui::OK()) continue;
    IRULES();
    // Fetched after IRULES so that the edits count. PD_01 needs a start date that is set and has
    // come, hence the three tests; otherwise the interest is zeroed.
    const InterestRules rules = interest_rules();
    if (rules.on && !rules.from.empty() && rules.started(ui::today()))
      PD_01();
    else
      ZERO_CHARG();
  }
}

// Needs a report already opened with SET_PRNT and leaves the footer to the caller.
void PRN_INTSET() {
  const db::Table& p = store::parms_record();
  const InterestRules r = interest_rules();
  ui::report_line("");
  ui::report_line("     DEBTORS INTEREST CHARGING");
  const std::string lint = p.get_str("LINT");
  if (lint != "Y" && lint != "y") {
    settings_lines({"       This feature is not setup.", "       Setup in Main Menu/SETUP.", ""});
    return;
  }
  const std::string age = trimmed(r.age);
  const std::string period = trimmed(r.period);
  settings_lines(
      {"        As from " + db::DTOC(r.from) + " debtors will be charged interest as follows:", "",
       "        Only debts older than " + age + " days will attract interest."});
  if (p.get_bool("NO_PAY"))
    ui::report_line("        This allows time for the treasurer to collect fees & enter them.");
  // With a period of 30 and a rate of 12.5 the charge sentence reads "every 30 days at 30/365 *
  // 12.50% of total debt".
  settings_lines({
      "",
      "        CHARGE PERIOD: " + period + " days.",
      "        Once a debt is older than " + age + " days, interest will appear on accounts",
      "        at the end of charge periods until the debt is cleared.",
      "",
      "        Debts will be charged every " + period + " days at " + period + "/365 * " +
          STR(r.rate, 5, 2) + "% of total debt.",
      "",
      "        Charges will not appear at the end of a CHARGE PERIOD if",
      "        the debt is cleared within that period.",
      "",
      "        NB: Account charging on exact dates obviously cannot happen if",
      "        the system is not in use on those dates. Charges will however",
      "        catch up when the system is next in use.",
      "",
  });
  // The test is on whole pounds: a minimum of 0.40 rounds to 0 and gets no note, while 2.00 is
  // printed as 2.00.
  if (db::ROUND(r.minimum.to_double(), 0) != 0) {
    settings_lines(
        {"        NB: A minimum charge of \x9C" + pounds(r.minimum) +
             " has been setup, so the amount charged",
         "        each " + period + " day period, will be this, or the %debt whichever is greater.",
         ""});
  }
}

void REP_INTSET() {
  ui::SET_PRNT("DEBTSET.TXT");
  PRN_INTSET();
  ui::FOOTER();
  ui::DISPLAY_IT("DEBTSET.TXT");
}

}  // namespace tbk::debts

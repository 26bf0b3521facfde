/*
 * Edits three engine settings of the current GLIDERS record and reads one of them back for a list
 * of aircraft. The editors do nothing when there is no current record, and otherwise store their
 * answer straight into it. GETTMODE moves through the same table, so it puts the record and work
 * area back for its caller.
 */
#include "tariff/engine_settings.h"

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/entry_form.h"
#include "tariff/aircraft_screen.h"
#include "tariff/form_reading.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "ui/menu_box.h"
#include "ui/seek.h"
#include "ui/settings.h"

namespace tbk::tariff {

namespace {

// A two-item menu over the aircraft frame that must be answered; true for the first item.
bool first_chosen(const std::string& title, const std::string& first, const std::string& second,
                  bool on_first) {
  const std::vector<std::string> items{first, second};
  // The menu cannot be left with Esc, so a result other than 1 means the second item.
  return ui::MENU_BOX(14, 40, 38, 2, ui::settings().MENU_COL, items, title, false,
                      on_first ? 1 : 2) == 1;
}

}  // namespace

void GET_TACHO() {
  db::Table& g = gliders();
  if (g.eof()) return;
  clear_panel(kAcRatesTop, kAcRatesBottom);
  db::Money rate = money_of(g, "SLMGTACHO");
  const std::string unit_line = db::STR(rate, 6, 2) + " / tacho unit.";
  say_panel(16, "Charge engine time at ");
  say_panel(17, unit_line);
  // The line is 20 characters, 6 for the rate and 14 for the text; half the spare panel width is
  // its indent, which puts the entry field over the rate's own digits.
  const int lead = (kAcPanelWidth - static_cast<int>(unit_line.size())) / 2;
  term::EntryForm form;
  form.get(17, kAcPanelCol + lead, rate, "999.99").valid([&] { return rate >= db::Money(); });
  read_form(form);
  set_money(g, "SLMGTACHO", rate);
}

void SET_TAC_MO() {
  db::Table& g = gliders();
  if (g.eof()) return;
  set_flag(
      g, "HOB_SE",
      first_chosen("Enter Engine time from tacho as the ", "START and END readings  (2 figures)",
                   "UNITS used              (1 figure )", flag_of(g, "HOB_SE")));
}

void LFEE_FLAG() {
  db::Table& g = gliders();
  if (g.eof()) return;
  set_flag(g, "L_LFEE",
           first_chosen("Interpret SLMG Launch Fee as:-", "Fixed Launch Fee", "Hourly Rate",
                        flag_of(g, "L_LFEE")));
}

std::vector<bool> GETTMODE(const std::vector<std::string>& registrations) {
  const db::AreaGuard area;
  db::Table& g = gliders();
  db::areas().select("GLIDERS");
  const db::PosGuard record(g);
  std::vector<bool> out;
  out.reserve(registrations.size());
  // The result has one answer per registration, in the caller's order. SEEKEXACT must come first:
  // it makes the aircraft current, and HOB_SE is read only when it was found, so an unknown
  // registration gives false.
  for (const std::string& reg : registrations)
    out.push_back(ui::SEEKEXACT(reg) && flag_of(g, "HOB_SE"));
  return out;
}

}  // namespace tbk::tariff

/*
 * Reads, stores, asks for and shows an aircraft's soaring rates. A record holds two sets of three
 * tiers, the second in fields with the prefix D, and DUAL_RATE tells whether both apply. GET_RATES
 * hands back what was entered without storing it; the caller does that with put_rates, and
 * SAY_RATES shows what the record holds. Templates and entry fields share one column layout, so
 * texts and offsets must change together.
 */
#include "tariff/aircraft_rates.h"

#include <string_view>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "tariff/aircraft_kinds.h"
#include "tariff/form_reading.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

namespace {

using db::STR;

constexpr int kFormWidth = 37;  // the templates are centred in the aircraft frame
// In the 36-character templates: where a tier's period and rate are typed.
constexpr int kPeriodOffset = 6, kRateOffset = 21;

// Counted from 0, columns 6 to 8 and 21 to 23 are left blank for the typed numbers. The last line
// has room for a rate alone.
constexpr std::array<std::string_view, 3> kOneSet = {"First     units   at     per unit,  ",
                                                     " next     units   at     per unit,  ",
                                                     " then             at     per unit.  "};
constexpr std::array<std::string_view, 3> kDualSet = {"First     units   at     per units, ",
                                                      " next     units   at     per units, ",
                                                      " then             at     per unit.  "};

void centred(int row, int col, int width, std::string_view text) {
  // Padding to the full width wipes what stood on the row, so an empty text clears it.
  term::say_in(row, col, db::PADC(text, width), ui::settings().DATA_COL);
}

void templates(int row, int col, const std::array<std::string_view, 3>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    centred(row + static_cast<int>(i), col, kFormWidth, lines[i]);
}

RateSet set_of(const db::Table& g, std::string_view prefix) {
  auto v = [&](const char* name) { return int_of(g, std::string(prefix) + name); };
  // The values are listed in the order of RateSet's members; swapping two would mix up periods and
  // rates without an error.
  return {v("PERIOD1"), v("RATE1"), v("PERIOD2"), v("RATE2"), v("PERIOD3"), v("RATE3")};
}

void put_set(db::Table& g, std::string_view prefix, const RateSet& s) {
  auto put = [&](const char* name, int value) { set_int(g, std::string(prefix) + name, value); };
  put("PERIOD1", s.period1);
  put("RATE1", s.rate1);
  put("PERIOD2", s.period2);
  put("RATE2", s.rate2);
  put("PERIOD3", s.period3);
  put("RATE3", s.rate3);
}

// The fields of one set on the three tier rows from row.
void add_set(term::EntryForm& form, int row, int col, RateSet& s) {
  // (37 - 36) / 2 is 0, so a form at column 40 has its periods at 46 and its rates at 61. This
  // must agree with how PADC splits the spare blank, or the fields miss their gaps.
  const int lead = (kFormWidth - static_cast<int>(kOneSet[0].size())) / 2;
  auto field = [&](int r, int offset, int& value) {
    // The check refers to the number inside the caller's RateSet, which therefore has to outlive
    // the reading of the form.
    form.get(r, col + lead + offset, value, "999").valid([&value] { return value >= 0; });
  };
  field(row, kPeriodOffset, s.period1);
  field(row, kRateOffset, s.rate1);
  field(row + 1, kPeriodOffset, s.period2);
  field(row + 1, kRateOffset, s.rate2);
  // The third tier has no upper limit to ask for; period3 keeps the stored value when editing and
  // 0 for a new aircraft.
  field(row + 2, kRateOffset, s.rate3);
}

std::string registration() { return str_of(gliders(), "G_NUM"); }

void say_tiers(int row, int col, int width, const RateSet& s) {
  const std::array<std::string, 3> lines = tier_lines(s);
  for (std::size_t i = 0; i < lines.size(); ++i)
    centred(row + static_cast<int>(i), col, width, lines[i]);
}

}  // namespace

AircraftRates rates_of(const db::Table& g) {
  // When the dual flag is set, the first set holds the flown-dual rates and the D fields hold the
  // flown-solo ones, contrary to what the prefix suggests.
  return {set_of(g, ""), set_of(g, "D"), flag_of(g, "DUAL_RATE")};
}

void put_rates(db::Table& g, const AircraftRates& rates) {
  put_set(g, "", rates.first);
  put_set(g, "D", rates.second);
  set_flag(g, "DUAL_RATE", rates.dual);
}

std::array<std::string, 3> tier_lines(const RateSet& s) {
  return {"First " + STR(s.period1, 3) + " units   at " + STR(s.rate1, 3) + " per unit,  ",
          " next " + STR(s.period2, 3) + " units   at " + STR(s.rate2, 3) + " per unit,  ",
          " then            at " + STR(s.rate3, 3) + " per unit.  "};
}

// Fills the same eight rows as SAY_D_HEAD, row to row + 7, so whichever is drawn covers the other
// completely.
void SAY_S_HEAD(int row, int col) {
  centred(row, col, kFormWidth, "");
  centred(row + 1, col, kFormWidth, "Soaring rates for " + db::ALLTRIM(registration()) + " are:");
  templates(row + 2, col, kOneSet);
  for (int r = row + 5; r <= row + 7; ++r) centred(r, col, kFormWidth, "");
}

void SAY_D_HEAD(int row, int col) {
  centred(row, col, kFormWidth, "Flown-Dual rates for " + registration() + " are:");
  templates(row + 1, col, kDualSet);
  centred(row + 4, col, kFormWidth, "Flown-Solo rates for " + registration() + " are:");
  templates(row + 5, col, kOneSet);
}

AircraftRates GET_RATES(int bottom, int left, bool single_seater, bool editing) {
  AircraftRates r = editing ? rates_of(gliders()) : AircraftRates{};
  // The headings take eight rows, so the last one falls on bottom: with bottom 20 they run from 13
  // to 20.
  const int top = bottom - 7;
  // A single-seater is not asked. Yes means one shared set, so a stored dual flag preselects N.
  const bool separate =
      !single_seater && !ui::YN_BOX(top - 3, left - 1, ui::settings().QUE_COL,
                                    "Same rate for DUAL or SOLO?  Y/N", true, r.dual ? 'N' : 'Y');
  term::EntryForm form;
  if (separate) {
    SAY_D_HEAD(top, left);
    add_set(form, top + 1, left, r.first);
    add_set(form, top + 5, left, r.second);
  } else {
    SAY_S_HEAD(top, left);
    add_set(form, top + 2, left, r.first);
    // A two-seater with one shared rate keeps its second set; it is hidden by the flag and comes
    // back in the form if the rates are separated later.
    if (single_seater) r.second = RateSet{};
  }
  r.dual = separate;
  // The exit key is not looked at, so Esc does not cancel here: the caller stores r either way.
  read_form(form);
  // Catches typing in the form. A changed Y/N answer alone is not seen here, but the comparison in
  // EDIT_AC notices it.
  if (form.updated()) tariff_state().aircraft_changed = true;
  return r;
}

void SAY_RATES(int row, int col, int width) {
  // All eleven rows are cleared first, so the panel stays blank for a tug, an unknown letter or an
  // empty list.
  for (int r = row; r <= row + 10; ++r) centred(r, col, width, "");
  const db::Table& g = gliders();
  if (g.eof()) return;
  const char letter = class_letter(str_of(g, "DESC"));
  const AircraftRates rates = rates_of(g);
  auto one_set = [&] {
    centred(row + 2, col, width, "Soaring rates:");
    say_tiers(row + 3, col, width, rates.first);
  };
  // Two sets take eight rows. Starting at row they end at row + 7, just above the engine lines;
  // without an engine they can start one row lower.
  auto two_sets = [&](int top) {
    centred(top, col, width, "Flown-Dual Soaring rates:");
    say_tiers(top + 1, col, width, rates.first);
    centred(top + 4, col, width, "Flown-Solo Soaring rates:");
    say_tiers(top + 5, col, width, rates.second);
  };
  if (letter == 'A' || letter == 'E') {
    one_set();
  } else if (letter == 'B' || letter == 'F') {
    if (rates.dual)
      two_sets(row + 1);
    else
      one_set();
  } else if (has_engine(letter)) {
    // Single-seat motor gliders come this way too; GET_RATES stores their flag as false, so they
    // show one set.
    if (rates.dual)
      two_sets(row);
    else
      one_set();
    centred(row + 8, col, width, "Engine " + STR(money_of(g, "SLMGTACHO"), 6, 2) + " /tacho unit.");
    centred(row + 9, col, width,
            flag_of(g, "HOB_SE") ? "Entered with Start & End readings"
                                 : "Entered with amount of units used");
    centred(row + 10, col, width,
            flag_of(g, "L_LFEE") ? "'Launch Fee' is fixed" : "'Launch Fee' is Hourly Rate");
  }
}

}  // namespace tbk::tariff

/*
 * Paints the frame of the class screen and, inside it, the settings and fees of the current L_FEE
 * record. The painters only read the table and overwrite their own places with padded text, so one
 * can be run alone, as the fee editor does with PAINT_M_FE. When the pointer is on no record, the
 * class's figures are written as blanks. The frame has to come before paint_class, because it
 * clears the list panel and would wipe the details.
 */
#include "tariff/class_panels.h"

#include <array>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "tariff/class_queries.h"
#include "tariff/launch_types.h"
#include "tariff/months.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "ui/settings.h"

namespace tbk::tariff {

namespace {

using db::PADR;
using db::STR;

constexpr int kPanelCol = 20, kPanelWidth = 19;  // the membership-fee panel

// The current class, or nullptr when the pointer is on no record.
const db::Table* current() {
  const db::Table& t = l_fee();
  return t.eof() ? nullptr : &t;
}

std::string yes_no(bool on) { return on ? " Y " : " N "; }

std::string name8(const db::Table& c) { return PADR(str_of(c, "MEMBER"), 8); }

void panel_line(int row, std::string_view text) {
  term::say_in(row, kPanelCol, PADR(text, kPanelWidth), ui::settings().DATA_COL);
}

// A fee as the launch panel shows it: blank unless above 0; asterisks kept as stored.
std::string fee_text(const db::Table& c, std::string_view field) {
  // A negative index means the table has no such numeric field, and the fee is shown as blank.
  const int f = field_of(c, field, 'N');
  if (f < 0) return std::string(7, ' ');
  const std::string raw(c.raw(f));
  // Asterisks are how xBase marks a number too wide for its field. They are shown as they stand,
  // before the field is read as money.
  if (raw.find('*') != std::string::npos) return PADR(raw, 7);
  const db::Money fee = money_of(c, field);
  return fee > db::Money() ? STR(fee, 7) : std::string(7, ' ');
}

}  // namespace

// The column of the percentage in the class line, which starts at column 20 with a blank and the
// 8-character name. The wording with the address notice adds 40 characters, 20 + 9 + 40 = 69; the
// one without adds 38, giving 67. These numbers have to follow any change to the texts in
// paint_class_line.
int discount_col() {
  const db::Table* c = current();
  return c && flag_of(*c, "CONTACT") ? 69 : 67;
}

void paint_class_frame() {
  const ui::Settings& s = ui::settings();
  term::say_in(0, 0, db::PADC("SETUP for Membership Classes & Launch Fees   (ESC exits)", 80),
               s.HEAD_COL);
  term::set_colour(s.LIST_COL);
  term::clear(1, 0, 24, 18);
  // The borders stand in columns 0 and 18, leaving the 17 characters that the list and the details
  // are padded to. The lower border in row 24 is later covered by the off-peak line.
  term::box(1, 0, 24, 18, term::kFrameSingle);
  term::say(3, 1, std::string(17, '\xC4'));
  term::say_in(2, kPanelCol,
               std::string(" MEMBERSHIP Fee      LAUNCH Type & Fee  ") + "   SOARING   VAT   ",
               s.HEAD_COL);
  term::say_in(3, kPanelCol, " Edit:      F5        F6          F7        F8   F9   F10  ",
               s.HEAD_COL);
}

void paint_class_line() {
  const db::Table* c = current();
  std::string line = std::string(59, ' ');
  if (c) {
    const bool contact = flag_of(*c, "CONTACT"), soar = flag_of(*c, "SOAR");
    const std::string discount = STR(int_of(*c, "DISCNT"), 3) + "% " + kShift + "F8    ";
    line = " " + name8(*c);
    // Both flags together take the shorter wording, since the address notice and the soaring
    // adjustment have to share one line.
    if (contact && soar)
      line += " Address reqd at joinup.    Soar adjust " + discount;
    else if (soar)
      line += std::string(21, ' ') + "  Soaring adjust " + discount;
    else if (contact)
      line += "  Address reqd at joinup" + std::string(26, ' ');
    else
      line += std::string(50, ' ');
  }
  term::say_in(1, kPanelCol, line, ui::settings().DATA_COL);
}

void paint_class_details() {
  const ui::Settings& s = ui::settings();
  const db::Table* c = current();
  // The eight strings fill rows 14 to 21. Without a class they stay empty and the padding turns
  // them into blanks.
  std::array<std::string, 8> rows;
  if (c) {
    const bool proxy = flag_of(*c, "PARENTPAY");
    const int status = int_of(*c, "STATUS");
    const std::string ratetwo = str_of(*c, "RATETWO");
    // Solo Flying shows the reverse of the stored NONFLYING flag. The forced line has text only
    // when a proxy payer is asked for, and a status of 0 reads "Ask" because it is then settled at
    // joinup.
    rows = {" Solo Flying >" + yes_no(!flag_of(*c, "NONFLYING")),
            " Ask Launch  >" + yes_no(flag_of(*c, "LTYPE")),
            " Party Status>" + yes_no(flag_of(*c, "PARTY")),
            " Proxy Payer >" + yes_no(proxy),
            proxy ? (flag_of(*c, "FORCEPROXY") ? "  Forced Proxy   " : "  (Not forced)   ") : "",
            "Pilot Status:",
            status == 0 ? "Ask" : PILOT_STAT(status),
            db::ALLTRIM(ratetwo).empty() ? "" : ">1 flt @ " + ratetwo};
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    term::say_in(14 + static_cast<int>(i), 1, PADR(rows[i], 17), s.LIST_COL);
  term::say_in(22, 1, PADR("F2 add. F3 edit", 17), s.LIST_COL);
  term::say_in(23, 1, PADR("F4 delete", 17), s.LIST_COL);
  term::say_in(2, 1, PADR(c ? "Class " + str_of(*c, "RATENAME") : "Class ", 17), s.HEAD_COL);
}

void paint_offpeak_line() {
  const db::Table* c = current();
  std::string line(80, ' ');
  // Three cases: a class with off-peak rates shows its launch and soaring percentages, one without
  // shows how to turn them on, and no class leaves the row blank.
  if (c && flag_of(*c, "OFFPEAK")) {
    line = PADR(" " + name8(*c) + " Off-Peak Rates " + STR(int_of(*c, "OPL"), 3) + "% launch  " +
                    STR(int_of(*c, "OPS"), 3) + "% soaring     (" + kShift + "F3 edit  " + kShift +
                    "F2 turn off)",
                80);
  } else if (c) {
    line = db::PADC(
        "Off-Peak Rates not applied to " + name8(*c) + "        (" + kShift + "F2) toggles)", 80);
  }
  term::say_in(24, 0, line, ui::settings().HEAD_COL);
}

void PAINT_M_FE() {
  const db::Table* c = current();
  // Blanked first because the layouts differ in height: a temporary class fills rows 4 to 6, a
  // club class rows 4 to 22, and the longer one would show through below the shorter.
  for (int row = 4; row <= 22; ++row) panel_line(row, "");
  if (!c) return;
  const std::string name = db::ALLTRIM(str_of(*c, "MEMBER"));
  panel_line(4, db::PADC(name, kPanelWidth));
  if (int_of(*c, "N_TYPE") == 2) {
    const int periods = int_of(*c, "PRD_MULT");
    panel_line(5, "Fee " + STR(money_of(*c, "J_FEE"), 7));
    // The unit is stored padded to 6 characters, so it is trimmed before the plural s is added: 3
    // periods of "Month " read "3 Months", 1 reads "1 Month".
    panel_line(6, " Valid " + STR(periods, 3) + " " + db::TRIM(str_of(*c, "M_PRD")) +
                      (periods == 1 ? "" : "s"));
    return;
  }
  // The label is 12 characters long, which puts the amount at column 20 + 12 = 32, where
  // edit_club_fees opens its entry field. The first-year and annual lines keep the same width.
  panel_line(5, "Joining fee " + STR(money_of(*c, "J_FEE"), 7));
  panel_line(6, "   1st year " + STR(money_of(*c, "YEAR1"), 7));
  panel_line(7, "If joining in:");
  const int renewal = int_of(*c, "REN_MONTH");
  // Twelve rows follow from the first month and wrap after December. Starting at 4, April to
  // December take rows 8 to 16 and January to March rows 17 to 19.
  int m = first_month(renewal);
  for (int i = 0; i < 12; ++i) {
    panel_line(8 + i, "        " + month_abbrev(m) + " " +
                          STR(money_of(*c, kMonthFields[static_cast<std::size_t>(m - 1)]), 7));
    m = m == 12 ? 1 : m + 1;
  }
  panel_line(20, "   Then at  " + STR(money_of(*c, "M_FEE"), 7));
  panel_line(21, "per annum, due on");
  panel_line(22, "1st " + month_abbrev(renewal));
}

void PAINT_L_TY() {
  const std::string& col = ui::settings().DATA_COL;
  for (int k = 1; k <= kSlots; ++k) {
    // Slots beyond launch_slots() are written as blanks, so all kSlots rows are refreshed. The
    // asterisk marks a type for which launch_atow() holds.
    const std::string text =
        k <= launch_slots() ? PADR(launch_type(k), 8) + (launch_atow(k) ? "*" : " ") : "";
    term::say_in(launch_row(k), 41, PADR(text, 9), col);
  }
}

void PAINT_L_FE() {
  const std::string& col = ui::settings().DATA_COL;
  const db::Table* c = current();
  const bool soar = c && flag_of(*c, "SOAR");
  // The record number of the class doubles as its slot number when its free minutes are looked up.
  const int slot = c ? static_cast<int>(c->recno()) : 0;
  for (int k = 1; k <= kSlots; ++k) {
    term::say_in(launch_row(k), kFeeCol, c ? fee_text(*c, fee_field(k)) : std::string(7, ' '), col);
    // The tests run from left to right: without a class soar is false, so slot 0 is not looked up,
    // and free_minutes() is called only when the launch slot exists and the class has a field for
    // its minutes.
    const bool shown = soar && k <= launch_slots() && !free_minutes_field(slot).empty();
    term::say_in(launch_row(k), kMinutesCol, shown ? STR(free_minutes(k, slot), 2) : "  ", col);
  }
  // The choices are padded to one width, so "Free" fully replaces "After" and no class blanks
  // both.
  term::say_in(4, 63, !c ? "      " : soar ? "After " : "Free  ", col);
  term::say_in(4, 73, !c ? "     " : flag_of(*c, "LTAX") ? " Yes " : " No  ", col);
}

// The class line, details and fees follow the current class, so this is run again whenever the
// pointer moves or a value is edited.
void paint_class() {
  paint_class_line();
  paint_class_details();
  PAINT_M_FE();
  PAINT_L_TY();
  PAINT_L_FE();
  paint_offpeak_line();
}

}  // namespace tbk::tariff

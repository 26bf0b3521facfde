/*
 * Edits one class record by question and answer, straight in the table. Each answer is stored in
 * the current record of L_FEE when its step ends; there is no final save, so stopping half way
 * keeps the earlier steps. Since all steps share that record pointer, code that visits other
 * classes has to bring it back before the next write. The class's kind, chosen in EDIT_LF, decides
 * which fee form ED_M_FEES opens.
 */
#include "tariff/class_edit.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "tariff/class_list.h"
#include "tariff/class_panels.h"
#include "tariff/class_queries.h"
#include "tariff/months.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "ui/field_colours.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

namespace {

using db::Money;

constexpr int kAskRow = 12, kAskCol = 20;  // the yes/no questions
constexpr int kMenuRow = 8, kMenuCol = 22, kMenuWidth = 52;

char default_of(bool on) { return on ? 'Y' : 'N'; }

bool ask(const std::string& prompt, bool esc, bool def) {
  return ui::YN_BOX(kAskRow, kAskCol, ui::settings().QUE_COL, prompt,
                    esc ? std::optional(true) : std::nullopt, default_of(def));
}

// A menu that must be answered; the item chosen.
int choose(const std::string& title, const std::vector<std::string>& items, int initial) {
  // Items count from 1, both in the initial choice and in the result. The false withholds Esc,
  // which is why callers don't look for 0.
  return ui::MENU_BOX(kMenuRow, kMenuCol, kMenuWidth, static_cast<int>(items.size()),
                      ui::settings().MENU_COL, items, title, false, initial);
}

// The form's fields in GET_COL, the cursor shown while it is read.
class FormReader {
 public:
  FormReader() : fc_(ui::field_colours(ui::settings().GET_COL)) {}
  term::Field& colour(term::Field& f) const { return f.colours(fc_.enhanced, fc_.unselected); }
  // The shape found on entry is put back whichever key ends the form, because the class screen
  // keeps its cursor hidden between entries.
  term::FormExit read(term::EntryForm& form) const {
    const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Normal);
    const term::FormExit how = form.read();
    term::set_cursor_shape(shape);
    return how;
  }

 private:
  ui::FieldColours fc_;
};

// Steps 1 and 2: the new name, unique ignoring case; empty after Esc.
std::string ask_name(int row) {
  db::Table& c = l_fee();
  const FormReader reader;
  for (;;) {
    // Read again on each pass, so after a refused duplicate the field starts from the stored name
    // and not from the refused one.
    const std::string stored = str_of(c, "MEMBER");
    std::string name = db::PADR(stored, 8);
    term::EntryForm form;
    // A blank name is refused because a slot without a name counts as free.
    reader.colour(form.get(row, 1, name)).valid([&] { return !db::ALLTRIM(name).empty(); });
    if (reader.read(form) == term::FormExit::Escape) return {};
    name = db::PADR(db::ALLTRIM(name), 8);
    // A name that differs from the stored one only in case, such as "Junior" made "JUNIOR", skips
    // the check. The record number keeps the class from clashing with itself.
    if (folded(name) != folded(stored) && class_name_taken(name, c.recno())) {
      ui::MSG_BOX(kAskRow, kAskCol, ui::settings().RED_COL, "      ALREADY IN LIBRARY      ", 1);
      continue;
    }
    return name;
  }
}

// Works in three steps: the joining and first-year fees, the renewal month, then the month fees
// with the annual fee. Esc in the first form ends it before the month is asked.
void edit_club_fees(db::Table& c) {
  const FormReader reader;
  Money joining = money_of(c, "J_FEE"), first_year = money_of(c, "YEAR1");
  {
    term::EntryForm form;
    reader.colour(form.get(5, 32, joining, "9999.99")).valid([&] { return joining >= Money(); });
    reader.colour(form.get(6, 32, first_year, "9999.99")).valid([&] {
      return first_year >= Money();
    });
    const term::FormExit how = reader.read(form);
    // Stored before the Escape test, so that fields already left keep their new values when the
    // form is abandoned. The other fee forms follow the same order.
    set_money(c, "J_FEE", joining);
    set_money(c, "YEAR1", first_year);
    if (how == term::FormExit::Escape) return;
  }

  const int renewal = SET_MONTH(17, 40, "Renewable when?", int_of(c, "REN_MONTH"));
  {
    // is_temporary() looks at the current record, so each class is made current before it is
    // tested. The guard returns to the edited class at the end of the block, before its month fees
    // are read.
    const db::PosGuard back(c);
    for (std::uint32_t r : named_classes()) {
      c.go_to(r);
      if (!is_temporary()) set_int(c, "REN_MONTH", renewal);
    }
  }
  // The month rows start from a month worked out from the renewal month, so the panel is redrawn
  // in the new order before the fields are laid over it.
  PAINT_M_FE();

  std::array<Money, 12> months;
  for (std::size_t m = 0; m < 12; ++m) months[m] = money_of(c, kMonthFields[m]);
  Money annual = money_of(c, "M_FEE");
  term::EntryForm form;
  GET_RATA(form, 8, 20, renewal, months);
  // Reaches only the fields GET_RATA has added; the annual fee joins the form afterwards and gets
  // its colours on its own line.
  for (int i = 0; i < form.size(); ++i) reader.colour(form.field(i));
  reader.colour(form.get(20, 32, annual, "9999.99")).valid([&] { return annual >= Money(); });
  const term::FormExit how = reader.read(form);
  for (std::size_t m = 0; m < 12; ++m) set_money(c, kMonthFields[m], months[m]);
  set_money(c, "M_FEE", annual);
  if (how == term::FormExit::Escape) return;
  set_str(c, "M_PRD", "Year  ");
  ui::GOODTONE();
}

// J_FEE is the only amount asked for a temporary class; YEAR1, M_FEE and the month fees keep what
// they held.
void edit_temporary_fees(db::Table& c) {
  const FormReader reader;
  Money fee = money_of(c, "J_FEE");
  {
    term::EntryForm form;
    reader.colour(form.get(5, 24, fee, "9999.99")).valid([&] { return fee >= Money(); });
    const term::FormExit how = reader.read(form);
    set_money(c, "J_FEE", fee);
    if (how == term::FormExit::Escape) return;
  }
  int periods = int_of(c, "PRD_MULT");
  {
    // The label is 7 characters long from column 20, so the count is typed at column 27, where
    // PAINT_M_FE shows it.
    term::say_in(6, 20, " Valid ", ui::settings().DATA_COL);
    term::EntryForm form;
    reader.colour(form.get(6, 27, periods, "999")).valid([&] { return periods >= 1; });
    const term::FormExit how = reader.read(form);
    set_int(c, "PRD_MULT", periods);
    if (how == term::FormExit::Escape) return;
  }
  const std::vector<std::string> units{"Day   ", "Month ", "Year  "};
  // The stored unit is padded to 6 to match the items. "Month " is found at index 1 and preselects
  // item 2; an unknown unit passes 0, which is no item.
  const auto at = std::find(units.begin(), units.end(), db::PADR(str_of(c, "M_PRD"), 6));
  const int unit =
      ui::MENU_BOX(10, 22, 24, 3, ui::settings().MENU_COL, units, "Validity period?", false,
                   at == units.end() ? 0 : static_cast<int>(at - units.begin()) + 1);
  set_str(c, "M_PRD", units[static_cast<std::size_t>(unit - 1)]);
  // Drops a renewal month the record may still hold from being a club class.
  set_int(c, "REN_MONTH", 0);
  ui::GOODTONE();
}

}  // namespace

// The name is asked first but stored only once the kind has been chosen. Each later question
// offers the stored setting as its default.
void EDIT_LF(int row, bool /*adding*/) {
  if (!guard()) return;
  db::Table& c = l_fee();
  if (c.eof()) return;
  const std::string name = ask_name(row);
  if (name.empty()) return;
  const std::string shown = db::TRIM(name);

  const bool temporary =
      choose("Member Type for " + shown, {"Club", "Temporary"}, is_temporary() ? 2 : 1) == 2;
  // M_TYPE is the text the class list shows and N_TYPE the number that is_temporary() tests, so
  // they are set together.
  set_str(c, "M_TYPE", temporary ? "Temp" : "Club");
  set_int(c, "N_TYPE", temporary ? 2 : 1);
  set_str(c, "MEMBER", name);

  // The question is put the opposite way round to the field, so both default and answer are
  // inverted: a stored true offers N, and answering N stores true again.
  set_flag(c, "NONFLYING",
           !ask("Is " + shown + " a SOLO FLYING class of member?" + " Y/N", true,
                !flag_of(c, "NONFLYING")));
  set_flag(c, "LIST", true);
  if (temporary)
    set_flag(c, "LTYPE", ask("Ask launch type when Joining Up?  Y/N", true, flag_of(c, "LTYPE")));
  // A yes clears LTYPE even if it was set one question earlier, so this has to come after the
  // launch-type question. A no leaves LTYPE alone.
  if (ask("Will " + shown + " class be used for PARTY JOINUPS?  Y/N", true, flag_of(c, "PARTY"))) {
    set_flag(c, "PARTY", true);
    set_flag(c, "LTYPE", false);
  } else {
    set_flag(c, "PARTY", false);
  }

  // Forcing is asked only after the first item, and the second clears both flags, so FORCEPROXY is
  // not left set without PARENTPAY.
  if (choose(shown + " Proxy Payer? ",
             {"Ask for proxy payer when joining up", "Normal charging to P1, or P2 if dual"},
             flag_of(c, "PARENTPAY") ? 1 : 2) == 1) {
    set_flag(c, "PARENTPAY", true);
    set_flag(c, "FORCEPROXY",
             ask("Force a proxy payer for " + shown + " class?    Y/N", false,
                 flag_of(c, "FORCEPROXY")));
  } else {
    set_flag(c, "PARENTPAY", false);
    set_flag(c, "FORCEPROXY", false);
  }

  // STATUS 0 stands for asking at joinup, so 0 preselects the second item and any other value the
  // first.
  const int status = int_of(c, "STATUS");
  if (choose(shown + " Pilot Status",
             {"Set default status (Eg Trial Lesson or Pre-solo)", "Ask for status when joining up"},
             status == 0 ? 2 : 1) == 1)
    set_int(c, "STATUS", PILOT_STAT("Default", status));
  else
    set_int(c, "STATUS", 0);

  if (ask("Apply a different rate after the first flight?    Y/N", false,
          !db::ALLTRIM(str_of(c, "RATETWO")).empty()))
    AFTER_ONE(name);
  else
    set_str(c, "RATETWO", "");
  set_flag(
      c, "CONTACT",
      ask("Enter address & phone details when joining up?    Y/N", false, flag_of(c, "CONTACT")));
  ui::GOODTONE();
}

// The current class is left out of the choice. When no other class is in use, RATETWO stays as it
// was.
void AFTER_ONE(std::string_view /*name*/) {
  db::Table& c = l_fee();
  std::vector<std::string> names;
  for (std::uint32_t r : named_classes())
    if (r != c.recno()) names.push_back(class_name(r));
  if (names.empty()) return;
  std::sort(names.begin(), names.end());
  // The names are 8 characters wide, so the stored one is padded to 8 before the search; a name
  // not in the list starts the menu at 0.
  const auto at = std::find(names.begin(), names.end(), db::PADR(str_of(c, "RATETWO"), 8));
  const int chosen = ui::MENU_BOX(5, 30, 20, std::min<int>(static_cast<int>(names.size()), 15),
                                  ui::settings().MENU_COL, names, "Select Rate (Esc aborts)", true,
                                  at == names.end() ? 0 : static_cast<int>(at - names.begin()) + 1);
  set_str(c, "RATETWO", chosen == 0 ? "" : names[static_cast<std::size_t>(chosen - 1)]);
}

void ADD_LF() {
  if (!guard()) return;
  db::Table& c = l_fee();
  const db::Pred filter = c.filter();
  // The list's filter hides the very slots looked for here, so it is lifted during the search.
  c.clear_filter();
  std::uint32_t free_slot = 0;
  // c.skip() still runs after a hit and leaves the pointer one record too far, hence the
  // remembered number and the go_to below. 0 can mean none because record numbers start at 1.
  for (c.go_top(); !c.eof() && free_slot == 0; c.skip())
    if (db::ALLTRIM(str_of(c, "MEMBER")).empty()) free_slot = c.recno();
  const ui::Settings& s = ui::settings();
  if (free_slot != 0) {
    c.go_to(free_slot);
    term::say_in(22, 1, std::string(17, ' '), s.LIST_COL);
    term::say_in(23, 1, std::string(17, ' '), s.LIST_COL);
    EDIT_LF(22, true);
  } else {
    ui::MSG_BOX(22, 0, s.RED_COL, db::PADC("Library full, edit or delete an existing entry", 73),
                4);
  }
  // Put back only after EDIT_LF, since a slot that has no name yet would not pass the filter.
  if (filter) c.set_filter(filter);
  for (int row : {22, 23}) term::say_in(row, 1, std::string(17, ' '), s.LIST_COL);
}

// Both forms write J_FEE, M_PRD and REN_MONTH, each in its own sense, so the kind should be
// settled before the fees are entered.
void ED_M_FEES() {
  if (!guard()) return;
  db::Table& c = l_fee();
  if (c.eof()) return;
  if (is_temporary())
    edit_temporary_fees(c);
  else
    edit_club_fees(c);
}

}  // namespace tbk::tariff

/*
 * Shows the debt register as a full-screen list and acts on the debtor under the highlight.
 * DEBT_BROWS refreshes the register first, while DEBTBROWSE opens it as it stands and hands each
 * browse event to DBT_LIB_UD. That function repaints the key lines, then deals with Esc,
 * type-ahead letters and F2 to F5. The actions work on the same table the browser is showing, so
 * its title and rows are redrawn after them.
 */
#include "debts/debtors_browser.h"

#include <string>

#include "accounts/pickers.h"
#include "debts/debt_anal.h"
#include "debts/debt_register.h"
#include "debts/debts_state.h"
#include "debts/interest.h"
#include "debts/interest_report.h"
#include "debts/interest_setup.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "ui/guard.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::debts {

namespace {

// Counted from 0 in the order DEBTBROWSE adds the fields: EXCLUDE is 0, NAME is 1. Adding a field
// before NAME means changing this too.
constexpr int kNameColumn = 1;

void paint_title() {
  const db::Table& t = debts();
  Money total;
  // Reads by record number without moving the record pointer, so the highlighted debtor stays
  // current.
  for (std::uint32_t n = 1; n <= t.reccount(); ++n)
    if (t.visible(n)) total += t.rec_at(n).get_money("DEBT");
  term::say_in(0, 10,
               db::PADC("DEBTORS BROWSER   " + db::LTRIM(db::STR(t.reccount())) +
                            " debtors.   Total debt: \x9C" + total.str(),
                        58),
               ui::settings().HEAD_COL);
}

void paint_keys(const std::string& name) {
  const std::string& colour = ui::settings().MENU_COL;
  term::say_in(22, 1,
               db::PADC("F2: Setup Rules.   F3: Report/Refresh  F4: Debt analysis for " + name, 78),
               colour);
  term::say_in(
      23, 1, db::PADC("F5: (toggle) Exclude " + name + " from charges." + "        ESC EXITS", 78),
      colour);
}

// F4: the analysis with its report; a debt date found is stored in the register.
void analyse(db::Table& t) {
  const std::string name = t.get_str("NAME");
  // Runs even when interest has already been charged or the debt is unchanged, cases in which
  // UPDATE_DEB leaves the analysis alone.
  const DebtAnalysis a = DEBT_ANAL(name, true);
  if (a.found) {
    // Writes to the current record, so the table must still stand on this debtor after the
    // analysis. When no debt date is found, the stored SINCE and parts are kept.
    store_analysis(t, a, interest_rules().from);
    t.commit();
  }
}

void toggle_exclude(db::Table& t) {
  // Any value but "Y" counts as included. INTEREST is not touched here; it follows the next time
  // interest is worked out.
  t.put_str("EXCLUDE", t.get_str("EXCLUDE") == "Y" ? " " : "Y");
  t.commit();
  ui::GOODTONE();
}

}  // namespace

void DEBT_BROWS() {
  UPDATE_DEB();
  DEBTBROWSE();
}

void DEBTBROWSE() {
  const ui::Settings& s = ui::settings();
  // The guards put the area, its record and the screen back when the function ends, whichever way
  // the browser is left.
  db::AreaPosGuard keep;
  term::ScreenGuard guard(0, 0, term::kRows - 1, term::kCols - 1);
  term::set_cursor_shape(term::CursorShape::Hidden);
  db::areas().select("DEBTS");
  db::Table& t = debts();
  // The browser can be opened without a refresh, so the name index may still have to be built.
  if (!t.set_order(kDebtOrder)) t.index_on(kDebtOrder, db::field_key(t, "NAME"));
  t.go_top();
  term::set_colour(s.HILITE_COL);
  term::clear(0, 0, term::kRows - 1, term::kCols - 1);
  term::box(0, 0, term::kRows - 1, term::kCols - 1, term::kFrameSingle);
  paint_title();
  term::set_colour(s.LIST_COL);
  // Rows 1 to 21 leave row 0 for the title and rows 22 and 23 for the key lines.
  term::Browse b(t, 1, 1, 21, 78);
  for (const char* f : {"EXCLUDE", "NAME", "DEBT", "SINCE", "INTEREST", "UPTO"}) b.add_field(f);
  b.set_key_function([&](term::BrowseMode mode, int) { return DBT_LIB_UD(mode, b); });
  b.run();
}

term::BrowseAnswer DBT_LIB_UD(term::BrowseMode mode, term::Browse& browse) {
  using term::BrowseAnswer;
  db::Table& t = debts();
  // Left and right moves are undone here, before the key lines are painted.
  if (browse.column() != kNameColumn) browse.set_column(kNameColumn);
  paint_keys(db::TRIM(t.get_str("NAME")));
  if (mode != term::BrowseMode::Key) return BrowseAnswer::Continue;
  const int k = term::lastkey();
  if (k == term::key::Esc) {
    const bool leave =
        ui::YN_BOX(15, 0, ui::settings().RED_COL, db::PADC("Exit?      Y/N", 73), true, 'Y');
    return leave ? BrowseAnswer::End : BrowseAnswer::Continue;
  }
  if (accounts::is_letter_key(k)) {
    // The typed prefix lives in debts_state, so it carries over from one key call to the next.
    return accounts::type_ahead(t, debts_state().browse_search, k) ? BrowseAnswer::RefreshAll
                                                                   : BrowseAnswer::Continue;
  }
  if (k != term::key::F2 && k != term::key::F3 && k != term::key::F4 && k != term::key::F5)
    return BrowseAnswer::Continue;
  if (!ui::OK()) return BrowseAnswer::Continue;
  {
    // Restores the selected area before the title is repainted, whatever area an action selected.
    db::AreaGuard keep_area;
    if (k == term::key::F2) INT_RULES();
    if (k == term::key::F3) DEBT_REP();
    // An empty register has no debtor to analyse or exclude, but F2 and F3 still work on it.
    if (k == term::key::F4 && !t.eof()) analyse(t);
    if (k == term::key::F5 && !t.eof()) toggle_exclude(t);
  }
  // F3 may have refreshed the register, adding or removing debtors, so the count and total are
  // worked out again.
  paint_title();
  return BrowseAnswer::RefreshAll;
}

bool offer_debtors_browser() {
  if (!ui::YN_BOX(10, 0, ui::settings().QUE_COL,
                  db::PADC("No debt interest is due yet.     View Debt Browser?   Y/N", 73), true,
                  'Y'))
    return false;
  DEBT_BROWS();
  return true;
}

}  // namespace tbk::debts

/*
 * Lets the user browse ALLNAME or PILOTS and, for ALLNAME, returns the name the browse ended on.
 * ALL_LIB and ALLWHO_LIB share run_picker, which opens a PickerWindow, positions the table and
 * gives the browse a key function. That function repaints the headings on each call and passes
 * letters to type_ahead, which moves the table; the search text lives in accounts_state(), so it
 * lasts from one key to the next. NAD_LIB works the same way on PILOTS, with paint_member showing
 * the current record's details.
 */
#include "accounts/pickers.h"

#include <fmt/format.h>

#include <array>
#include <functional>

#include "accounts/accounts_state.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/term/console.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace {

// Rows of the name pickers' window and the browse inside its frame.
constexpr int kTop = 3, kBottom = 23;

void paint_heads(int left, int width, std::string_view prompt, std::string_view headings) {
  const std::string& head = ui::settings().HEAD_COL;
  term::say_in(kTop + 1, left, db::PADC(prompt, width), head);
  term::say_in(kTop + 2, left, db::PADR(headings, width), head);
}

// Enter and Esc give the same answer here, so whoever called the picker has to tell them apart by
// lastkey().
term::BrowseAnswer picker_keys(term::BrowseMode mode, std::string& search) {
  if (mode != term::BrowseMode::Key) return term::BrowseAnswer::Continue;
  const int k = term::lastkey();
  if (k == term::key::Enter || k == term::key::Esc) return term::BrowseAnswer::End;
  if (is_letter_key(k)) {
    return type_ahead(db::areas().current(), search, k) ? term::BrowseAnswer::RefreshAll
                                                        : term::BrowseAnswer::Continue;
  }
  return term::BrowseAnswer::Continue;
}

constexpr std::string_view kAllHeadings = " NAME           CLASS      BALANCE";
constexpr std::string_view kAllWhoHeadings = " NAME           CLASS ";

// The picker window: cleared and framed in HILITE_COL, the list in LIST_COL, no cursor.
// Everything is put back when it goes.
class PickerWindow {
 public:
  // guard_ is built before this body runs, so it holds the screen as it was before the window is
  // cleared.
  PickerWindow(int top, int left, int bottom, int right) : guard_(top, left, bottom, right) {
    term::set_colour(ui::settings().HILITE_COL);
    term::clear(top, left, bottom, right);
    term::box(top, left, bottom, right, term::kFrameSingle);
    term::set_colour(ui::settings().LIST_COL);
    term::set_cursor_shape(term::CursorShape::Hidden);
  }

 private:
  // Declared before guard_, so it is destroyed after it: the screen is put back first, then the
  // work area.
  db::AreaGuard area_;
  term::ScreenGuard guard_;
};

std::string run_picker(int right, bool with_balance, std::optional<std::string_view> start,
                       const std::function<term::BrowseAnswer(term::BrowseMode)>& udf) {
  PickerWindow window(kTop, 10, kBottom, right);
  // picker_keys searches the current area, so ALLNAME must be selected before the browse runs.
  db::areas().select("ALLNAME");
  db::Table& a = allname();
  use_name_order(a, kAllnOrder);
  if (!start || !seek_name(a, kAllnOrder, *start)) a.go_top();
  // The browse lies one cell inside the frame. A right edge of 52 gives columns 11 to 51, the 41
  // that ALL_UDF paints; 42 gives 11 to 41, the 31 of ALLWHO_UDF. Change an edge and its width
  // together.
  term::Browse b(a, kTop + 1, 11, kBottom - 1, right - 1);
  b.add_field("NAME").add_field("CLASS");
  if (with_balance) b.add_field("BALANCE");
  b.set_key_function([&](term::BrowseMode mode, int) { return udf(mode); });
  b.run();
  return a.get_str("NAME");
}

}  // namespace

bool is_letter_key(int key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

// For example, after S and M have found a name, an X that no name continues with makes the text
// "X"; if no name begins with X either, the table stays on the SM match and the text remains "X"
// for the next key.
bool type_ahead(db::Table& t, std::string& search, int key) {
  const char c = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  const std::uint32_t was = t.recno();
  search += c;
  bool found = t.seek(search, false);
  if (!found) {
    search = std::string(1, c);
    found = t.seek(search, false);
  }
  if (!found) t.go_to(was);
  const std::array<int, 1> home{term::key::Home};
  term::insert_keys_front(home);
  return found;
}

std::string ALL_LIB(std::string_view prompt, std::optional<std::string_view> start) {
  return run_picker(52, true, start, [&](term::BrowseMode m) { return ALL_UDF(m, prompt); });
}

term::BrowseAnswer ALL_UDF(term::BrowseMode mode, std::string_view prompt) {
  paint_heads(11, 41, prompt, kAllHeadings);
  return picker_keys(mode, accounts_state().all_search);
}

std::string ALLWHO_LIB(std::string_view prompt) {
  return run_picker(42, false, std::nullopt,
                    [&](term::BrowseMode m) { return ALLWHO_UDF(m, prompt); });
}

term::BrowseAnswer ALLWHO_UDF(term::BrowseMode mode, std::string_view prompt) {
  paint_heads(11, 31, prompt, kAllWhoHeadings);
  return picker_keys(mode, accounts_state().allwho_search);
}

namespace {

// Takes the first visible record, in record order, whose CODE equals the first character of the
// code. An empty code matches nothing and gives the "?" text, 8 wide.
std::string class_of_code(std::string_view code) {
  db::Table& t = l_fee();
  for (std::uint32_t r = 1; r <= t.reccount(); ++r) {
    if (!t.visible(r)) continue;
    const db::Rec rec = t.rec_at(r);
    if (!code.empty() && rec.raw("CODE") == code.substr(0, 1)) return rec.get_str("MEMBER");
  }
  return "?       ";
}

void paint_member() {
  const auto& s = ui::settings();
  db::Table& p = pilots();
  term::say_in(1, 1, db::PADC("                 Membership       Last flew     ", 49), s.HEAD_COL);
  term::say_in(2, 1, db::PADC(" Type Name?        Expiry        P1       P2    ", 49), s.HEAD_COL);
  const std::string cls = db::TRIM(class_of_code(p.get_str("MEMB_CODE")));
  term::say_in(18, 1, db::PADR(" " + cls + " Member", 49), s.HEAD_COL);
  static constexpr std::array<std::string_view, 5> kAddr = {"ADDR1", "ADDR2", "ADDR3", "ADDR4",
                                                            "ADDR5"};
  for (int i = 0; i < 5; ++i)
    term::say_in(19 + i, 1, fmt::format(" {}", p.get_str(kAddr[static_cast<std::size_t>(i)])),
                 s.DATA_COL);
  term::say_in(24, 1, fmt::format(" {}", p.get_str("PHONE")), s.DATA_COL);
  const std::string owns = p.get_str("OWNS");
  if (!db::TRIM(owns).empty()) {
    term::say_in(17, 26, "OWNS", s.HEAD_COL);
    term::say_in(18, 26, owns, s.DATA_COL);
  } else {
    // Blanks are written over both places, or the aircraft of the member shown before would stay
    // on the screen.
    term::say_in(17, 26, std::string(4, ' '), s.HEAD_COL);
    term::say_in(18, 26, std::string(owns.size(), ' '), s.DATA_COL);
  }
}

}  // namespace

// The details are painted in every mode, so they follow the current record. Enter does not end
// this browse as it does in picker_keys, because nothing is picked here.
term::BrowseAnswer NAD_LIB_UDF(term::BrowseMode mode) {
  paint_member();
  if (mode != term::BrowseMode::Key) return term::BrowseAnswer::Continue;
  const int k = term::lastkey();
  if (k == term::key::Esc) return term::BrowseAnswer::End;
  if (is_letter_key(k)) {
    return type_ahead(db::areas().current(), accounts_state().nad_search, k)
               ? term::BrowseAnswer::RefreshAll
               : term::BrowseAnswer::Continue;
  }
  return term::BrowseAnswer::Continue;
}

void NAD_LIB(bool) {
  PickerWindow window(0, 0, 24, 50);
  db::areas().select("PILOTS");
  db::Table& p = pilots();
  // type_ahead seeks in the controlling index, so the name order has to be set before letters are
  // taken.
  use_name_order(p, kPilotsOrder);
  p.go_top();
  term::Browse b(p, 1, 1, 16, 49);
  b.add_field("NAME").add_field("EXPIRES").add_field("LAST_P1").add_field("LAST_P2");
  b.set_key_function([](term::BrowseMode mode, int) { return NAD_LIB_UDF(mode); });
  b.run();
}

}  // namespace tbk::accounts

/*
 * Names the months and lays out the month menu and the twelve fee fields. Months are numbered 1 to
 * 12 throughout, and the arrays are indexed by month less one.
 */
#include "tariff/months.h"

#include <vector>

#include "platform/term/console.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::tariff {

namespace {

constexpr std::array<std::string_view, 12> kNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

}  // namespace

std::string NTOCMONTH(int month) {
  // The two blanks keep the text three characters long, so month_abbrev and the labels keep their
  // width.
  if (month < 1 || month > 12) return "?  ";
  return std::string(kNames[static_cast<std::size_t>(month - 1)]);
}

std::string month_abbrev(int month) { return NTOCMONTH(month).substr(0, 3); }

int first_month(int start) { return start >= 1 && start <= 12 ? start : 1; }

int SET_MONTH(int row, int col, std::string_view title, int month) {
  std::vector<std::string> names;
  for (int m = 1; m <= 12; ++m) names.push_back(NTOCMONTH(m));
  return ui::MENU_BOX(row, col, 24, 3, ui::settings().MENU_COL, names, title, true,
                      month >= 1 && month <= 12 ? month : 0);
}

// The rows turn with the start month but the array does not: with start 4, the first row edits
// fees[3] (APR), the ninth fees[11] (DEC) and the tenth fees[0] (JAN). The form edits fees in
// place, so the array must live until the form has been read.
void GET_RATA(term::EntryForm& form, int row, int col, int start, std::array<db::Money, 12>& fees) {
  int m = first_month(start);
  for (int i = 0; i < 12; ++i) {
    term::say(row + i, col, "        " + month_abbrev(m) + " ");
    form.get(row + i, col + 12, fees[static_cast<std::size_t>(m - 1)], "9999.99");
    m = m == 12 ? 1 : m + 1;
  }
}

}  // namespace tbk::tariff

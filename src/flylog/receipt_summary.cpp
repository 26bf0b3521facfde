/*
 * Gathers the day's receipts, account postings and sundry sales, then prints them as one text
 * report. PRN_DCR puts up the busy notice, has write_receipt_summary build the file, and shows it.
 * The writer fetches its main figures before it opens the report, and everything after that goes
 * out through the shared report_line output. NEW_MEMBER and report_new_debts add their sections to
 * that same open report, so they must run between SET_PRNT and close_report.
 */
#include "flylog/receipt_summary.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "flylog/flights.h"
#include "flylog/log_people.h"
#include "platform/db/index.h"
#include "platform/os/clock.h"
#include "platform/term/console.h"
#include "sales/launch_receipts.h"
#include "sales/sundry_sales.h"
#include "tariff/class_queries.h"
#include "ui/busy.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kReport = "DCR.TXT";

// The count must not be negative: the cast would turn it into an enormous length and the string
// constructor would throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

void line(int indent, std::string_view text) {
  ui::report_line(blanks(indent) + std::string(text));
}

std::string time_now() {
  const os::LocalTime t = os::now();
  return fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
}

// The day's flying payers who now owe, each with the debt as a positive amount.
void report_new_debts() {
  // The debtors are collected before anything is printed, so a day without any gets no heading and
  // the busy bar knows its length.
  std::vector<std::pair<std::string, Money>> debtors;
  for (const std::string& name : NOT_PAIDS()) {
    const Money balance = accounts::GET_BAL(name);
    // An account that owes has a balance below zero: -12.50 is listed as 12.50, while a balance of
    // 0 or more is left out.
    if (balance < Money()) debtors.emplace_back(name, -balance);
  }
  if (debtors.empty()) return;
  line(16, "NEW DEBTS TODAY >");
  line(16, ui::H_SLINE(17));
  Money total;
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(debtors.size()));
  for (std::size_t i = 0; i < debtors.size(); ++i) {
    ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i + 1));
    const auto& [name, debt] = debtors[i];
    line(26, tariff::MEMBER_TYP(name, false) + "  " + name + blanks(7) + debt.str(8));
    total += debt;
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  line(26, ui::H_DLINE(40));
  // Indent 58 plus the 8 characters of the amount ends at 66, level with the 40-character rule
  // that starts at 26.
  line(58, total.str(8));
}

}  // namespace

void PRN_DCR() {
  const term::SavedArea busy = term::save_area(10, 35, 10, 44);
  term::say_in(10, 35, "  Busy    ", ui::settings().RED_COL);
  write_receipt_summary();
  ui::DISPLAY_IT(kReport);
  term::restore_area(busy);
}

void write_receipt_summary() {
  const ui::Settings& s = ui::settings();
  // The order matters below: cash, cheques, vouchers, IOUs.
  const std::array<Money, 4> r = sales::ARECEIPTS(s.SYS_DATE);
  const std::array<Money, 11> p = accounts::ACC_RECPS();
  const std::array<Money, 4> q = sales::SUNDSALES();
  const Money m = accounts::TAX_PAID(s.SYS_DATE, 'm');
  // The takings by kind, numbered from 1 as the launch point's categories are.
  auto P = [&p](int i) { return p[static_cast<std::size_t>(i - 1)]; };
  const Money cash = r[0], cheques = r[1], vouchers = r[2], ious = r[3];
  const std::string club = db::TRIM(s.CLUB_NAME);

  ui::SET_PRNT(kReport);
  ui::report_line("");
  // Centres the name in 76 columns after a margin of 4: 20 characters give 4 + 28 = 32. A name
  // longer than 76 starts at the margin instead of giving a negative indent.
  line(4 + std::max(0, (76 - static_cast<int>(club.size())) / 2), club);
  ui::report_line("     RECEIPT SUMMARY for " + db::PADR(day_name(), 10) + working_date() +
                  "          at " + time_now() + " on " + ui::short_date(ui::today()));
  ui::report_line("");

  line(16, "TAKINGS >");
  line(16, ui::H_SLINE(9) + blanks(19) + "Cash          " + cash.str(8));
  if (cheques != Money()) line(44, "Cheques       " + cheques.str(8));
  line(26, ui::H_DLINE(40));
  // Vouchers and IOUs stay out of this total, as neither is cash or a cheque.
  line(58, (cash + cheques).str(8) + " ***** ");

  line(16, "BREAKDOWN >");
  // With IOUs the flying fees appear gross and then net: fees of 100.00 and IOUs of 15.00 print
  // "(15.00) 85.00".
  if (ious != Money()) {
    line(16, ui::H_SLINE(11));
    line(24, "FLYING FEES  (VAT free) " + P(9).str(8));
    line(24, "Less IOU's to collect  (" + ious.str(8) + ") " + (P(9) - ious).str(8));
  } else {
    line(16, ui::H_SLINE(11) + "  FLYING FEES       (VAT free) " + P(9).str(8));
  }
  line(29, "                  (VAT incl) " + P(10).str(8));
  line(32, "Debts Paid     (VAT free) " + P(1).str(8));
  line(32, "Debts Paid     (VAT incl) " + P(11).str(8));
  ui::report_line("");
  // P(5) holds both kinds of membership fee, so the taxed part m is taken off here and printed by
  // itself on the next line.
  line(29, "MEMBERSHIP FEES   (VAT free) " + (P(5) - m).str(8));
  line(31, "                (VAT incl) " + m.str(8));
  ui::report_line("");
  line(33, "Advance/Account          " + (P(2) + P(3) + P(4)).str(8));

  if (q[0] + q[1] != Money()) {
    ui::report_line("");
    line(33, "Sundry sales  (VAT free) " + q[0].str(8));
    line(33, "              (VAT incl) " + q[1].str(8));
  }
  if (P(8) != Money()) {
    ui::report_line("");
    line(33, "Sundry sales  (on accnt) " + P(8).str(8));
  }
  if (P(6) + P(7) != Money()) {
    ui::report_line("");
    line(33, "Other sales   (VAT free) " + P(7).str(8));
    line(33, "              (VAT incl) " + P(6).str(8));
  }

  // Sums the eleven kinds and the sundry sales q[0] and q[1]. m is not added, being part of P(5)
  // already, and q[2] and q[3] are left out because they were charged to account.
  const Money allocated =
      P(1) + P(5) + P(2) + P(3) + P(4) + P(8) + q[0] + q[1] + P(9) + P(10) + P(6) + P(7) + P(11);
  // IOUs count here because P(9) still includes them. Cash 60, cheques 25 and IOUs 15 make 100;
  // with 90 allocated, "Not Allocated" shows 10.00. The figure is negative when more is allocated
  // than was taken.
  const Money takings = cash + cheques + ious;
  if (allocated != takings) line(34, "       Not Allocated    " + (takings - allocated).str(8));
  line(26, ui::H_DLINE(40));
  line(58, (cash + cheques).str(8) + " ***** ");
  ui::report_line("");

  if (vouchers != Money()) {
    line(16, "(Also Collected PRE-PAID Flying-Fee Vouchers)");
    sales::VOUCHER_LS(s.SYS_DATE);
    ui::report_line("");
  }
  if (q[2] > Money() || q[3] > Money()) {
    line(16, "SUNDRY SALES CHARGED TO ACCOUNT");
    line(16, ui::H_SLINE(31));
    line(33, "              (VAT free) " + q[2].str(8));
    line(33, "              (VAT incl) " + q[3].str(8));
    line(26, ui::H_DLINE(40));
    line(58, (q[2] + q[3]).str(8));
    ui::report_line("");
  }
  NEW_MEMBER(s.SYS_DATE);
  report_new_debts();
  ui::report_line("");
  ui::FOOTER();
  ui::close_report();
}

void NEW_MEMBER(db::Date date) {
  db::Table& acc = accounts::acc();
  const accounts::AccFields f(acc);
  const db::Index& by_name = accounts::name_index(acc, accounts::kAccOrder);
  std::vector<std::pair<std::string, Money>> paid;
  // Going through the name index gives the list its name order; the visibility test leaves out
  // records hidden in the table.
  for (std::size_t pos = 0; pos < by_name.size(); ++pos) {
    const std::uint32_t n = by_name.recno_at(pos);
    if (!acc.visible(n)) continue;
    const db::Rec r = acc.rec_at(n);
    // The code is compared exactly, so a capital "M" does not count.
    if (r.get_date(f.DATE) != date || r.raw(f.CODE) != "m") continue;
    const std::string_view how = r.raw(f.HOW_PAID);
    if (how == "D" || how == "V") continue;
    paid.emplace_back(r.get_str(f.NAME), accounts::money_of(r, f.CREDIT));
  }
  if (paid.empty()) return;
  line(16, "MEMBERSHIP FEES PAID TODAY >");
  line(16, ui::H_SLINE(28));
  ui::report_line("");
  Money total;
  for (const auto& [name, credit] : paid) {
    line(26, tariff::MEMBER_TYP(name, false) + "  " + name + blanks(7) + credit.str(8));
    total += credit;
  }
  line(26, ui::H_DLINE(40));
  line(58, total.str(8));
}

}  // namespace tbk::flylog

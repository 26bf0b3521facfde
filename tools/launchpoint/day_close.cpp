/*
 * Writes the money side of a simulated day: ledger entries, receipts, sundry sales and memos.
 * take_payment builds on add_entry and add_receipt, and end_of_day uses them for the evening's
 * business of those who flew or were present. The functions share one Day, whose LaunchPoint
 * receives the records and holds the running cheque and invoice numbers. The random draws come
 * from the Day's one Rng, so adding or moving a draw changes what follows it.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "civil_date.h"
#include "day_parts.h"
#include "generate.h"
#include "link/memos.h"
#include "pricing.h"
#include "simulate.h"

namespace tbk::launchpoint::day_parts {

// Amounts are in pence, and a charge fills debit while a payment fills credit. Name and details
// are padded to 15 and 20 characters, the widths these records use.
void add_entry(Day& d, int minute, const std::string& name, Pence debit, Pence d_tax, Pence credit,
               Pence c_tax, const std::string& details, char how, char code) {
  Entry e;
  e.date = d.date;
  e.name = pad(name, 15);
  e.debit = debit;
  e.d_tax = d_tax;
  e.credit = credit;
  e.c_tax = c_tax;
  e.details = pad(details, 20);
  e.how_paid = how;
  e.code = code;
  e.entry_id = 'L';
  e.seconds = next_stamp(d.lp.counters, minute);
  post(d.lp, e);
}

void add_receipt(Day& d, const std::string& name, Pence amount, char how,
                 const std::string& audit) {
  Receipt r;
  r.date = d.date;
  r.name = pad(name, 15);
  r.code = how;
  r.amount = amount;
  // Only cheques get a number. It runs from 1 to 999999 and then starts again: 999999 % 999999 + 1
  // is 1.
  if (how == 'Q') r.chk_num = d.lp.counters.cheque = d.lp.counters.cheque % 999999 + 1;
  r.audit = pad(audit, 15);
  d.lp.receipts.push_back(r);
}

// With a minimum of 10.00 and a surcharge of 0.50, a cheque for 8.00 gives a credit of 800, a
// debit of 50 and a credit of 50. The two surcharge entries cancel out, and the receipt shows the
// whole cheque, 850.
void take_payment(Day& d, int minute, const std::string& name, Pence amount, Pence tax, char how,
                  char code, const std::string& details, const std::string& audit) {
  Pence cheque = amount;
  add_entry(d, minute, name, 0, 0, amount, tax, details, how, code);
  const Params& p = d.lp.tariff.params;
  if (how == 'Q' && p.surcharge > 0 && amount < p.chq_min) {
    add_entry(d, minute, name, p.surcharge, 0, 0, 0, "Cheque surcharge", ' ', 'C');
    add_entry(d, minute, name, 0, 0, p.surcharge, 0, "Cheque surcharge", 'Q', 'c');
    cheque += p.surcharge;
  }
  if (how != 'V') add_receipt(d, name, cheque, how, audit);
}

void end_of_day(Day& d, long date) {
  LaunchPoint& lp = d.lp;
  Rng& rng = d.rng;
  const Tariff& t = lp.tariff;
  // Late in the day: renewals, debts settled, advances, sundry sales.
  const int evening = 18 * 60;
  for (std::size_t i : d.payers_today) {
    Member& m = lp.members[i];
    const int slot = class_slot(t, m.memb_code);
    if (slot < 0) continue;
    const MemberClass& c = t.classes[slot];
    if (c.kind == 1 && m.expires != kNoDate && m.expires <= date && c.annual > 0) {
      const auto y = civil_from_days(date).y;
      add_entry(d, evening, m.name, c.annual, 0, 0, 0, fmt::format("Membership {}", y), ' ', 'M');
      if (rng.chance(500))
        take_payment(d, evening, m.name, c.annual, 0, 'Q', 'm', fmt::format("Membership {}", y),
                     "MEMBERSHIP");
      // The date moves on whether or not the member paid, so the fee is charged once and an unpaid
      // one stays as a debt. A renewal on 2024-06-10 with ren_month 1 runs to 2025-01-01; a month
      // of 0 is treated as January.
      m.expires = days_from_civil({y + 1, std::max(1, c.ren_month), 1});
    }
    const Pence bal = lp.balance[m.name];
    // A negative balance is a debt. One above 50.00 may be settled in full: -7250 leads to a
    // payment of 7250. The other branch therefore never gives an advance to somebody so far
    // behind.
    if (c.kind == 1 && bal < -5000 && rng.chance(250)) {
      const char how = rng.chance(700) ? 'Q' : 'S';
      take_payment(d, evening, m.name, -bal, 0, how, 'f', "Flying fees paid", "DEBT PAID");
    } else if (c.kind == 1 && bal >= -5000 && rng.chance(20)) {
      take_payment(d, evening, m.name, 10000, 0, 'Q', 'a', "Advance payment", "ADVANCE");
    }
  }
  if (!d.present.empty() && !t.items.empty()) {
    const int sales = static_cast<int>(rng.range(0, 4));
    for (int s = 0; s < sales; ++s) {
      const Item& it = rng.pick(t.items);
      if (trim(it.name).empty()) continue;
      Sale sale;
      sale.date = date;
      const Member& buyer = lp.members[rng.pick(d.present)];
      sale.name = pad(buyer.name, 15);
      sale.item = pad(it.name, 20);
      const int qty = trim(it.name) == "Coffee" ? static_cast<int>(rng.range(1, 4)) : 1;
      // Quantities are held in hundredths, so 3 coffees are stored as 300.
      sale.qty100 = qty * 100;
      sale.amount = it.unit_cost * qty;
      sale.tax = it.vatable && t.params.lvat ? vat_part(sale.amount, t.params.vat_rate100) : 0;
      if (it.ask_regn && !d.two_seaters.empty())
        sale.a_craft = pad(rng.pick(d.two_seaters)->reg, 6);
      sale.invoice = fmt::format("{:06}", lp.counters.invoice = lp.counters.invoice % 999999 + 1);
      sale.how_paid = rng.chance(600) ? 'A' : 'S';
      // Only a sale on account, A, becomes a ledger debit; one paid on the spot, S, is kept in the
      // sales list alone.
      if (sale.how_paid == 'A')
        add_entry(d, evening, buyer.name, sale.amount, sale.tax, 0, 0, trim(it.name), ' ', 's');
      lp.sales.push_back(sale);
    }
  }
  // Now and then a note for the treasurer about somebody who flew.
  if (!d.payers_today.empty() && rng.chance(200)) {
    const Member& m = lp.members[rng.pick(d.payers_today)];
    Memo memo;
    memo.file = link::MEMO_LT(m.name);
    const Pence bal = lp.balance[m.name];
    memo.text =
        fmt::format("{}: {} flew today, balance now {}{}.{:02}.\r\n", ddmmyy(date), twist(m.name),
                    bal < 0 ? "-" : "", std::abs(bal) / 100, std::abs(bal) % 100);
    memo.text += rng.chance(500) ? "Says a cheque is in the post. Please check.\r\n"
                                 : "Asked for a statement by e-mail.\r\n";
    // A member has one memo file, so a second note before the first is cleared is added to its
    // text instead of making another memo of the same name.
    auto it = std::find_if(lp.memos.begin(), lp.memos.end(),
                           [&](const Memo& x) { return x.file == memo.file; });
    if (it == lp.memos.end())
      lp.memos.push_back(memo);
    else
      it->text += memo.text;
  }
}

}  // namespace tbk::launchpoint::day_parts

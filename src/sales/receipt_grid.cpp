/*
 * Draws the allocation grid of a receipt and lets the treasurer move money between its slots and
 * comment on them. The slot number ties everything together: it picks the amount, the comment and
 * the screen row. RE_ALLOC works on its own copy of the slots and returns it, so the caller has to
 * store the result and paint again, while edit_comments changes the caller's comments directly. A
 * manual move must leave the sum of the slots as it was.
 */
#include "sales/receipt_grid.h"

#include <numeric>
#include <vector>

#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::sales {

namespace {

using db::Money;

constexpr int kCommentWidth = 20;

// Slots count from 0 here, so slot 0 is on row 7 and slot 6 on row 13.
int row_of(int slot) { return slot + 7; }

struct Label {
  int slot;
  const char* text;
};
constexpr Label kVatLabels[] = {
    {kFlying, "Flying (no vat)"},         {kFlyingVat, "Flying (Vatable)"},
    {kSales, "Sales (no vat)"},           {kSalesVat, "Sales (Vatable)"},
    {kMembership, "Membership (no vat)"}, {kMembershipVat, "Membership (vatable)"},
    {kNoAllocation, "No Allocation"},
};
constexpr Label kPlainLabels[] = {
    {kFlying, "Flying"},
    {kSales, "Sales"},
    {kMembership, "Membership"},
    {kNoAllocation, "No Allocation"},
};

// The order of these labels is the order of the menu lines, and RE_ALLOC turns a menu choice back
// into a slot through it.
std::vector<Label> labels(bool vat_layout) {
  if (vat_layout) return {std::begin(kVatLabels), std::end(kVatLabels)};
  return {std::begin(kPlainLabels), std::end(kPlainLabels)};
}

Money total_of(const Slots& s) { return std::accumulate(s.begin(), s.end(), Money()); }

Money& at(Slots& s, int slot) { return s[static_cast<std::size_t>(slot)]; }
Money at(const Slots& s, int slot) { return s[static_cast<std::size_t>(slot)]; }

}  // namespace

Comments blank_comments() {
  Comments c;
  c.fill(std::string(kCommentWidth, ' '));
  return c;
}

void PAINT_HED(const Slots& slots, const Comments& comments, bool vat_layout, bool debt_view) {
  const ui::Settings& s = ui::settings();
  term::say_in(6, 5,
               db::PADC(vat_layout ? "ALLOCATION         NO VAT      VATABLE              COMMENTS"
                                   : "ALLOCATION                                          COMMENTS",
                        70),
               s.HEAD_COL);
  term::say(row_of(kFlying), 10, "Flying           ");
  term::say(row_of(kSales), 10, "Sales            ");
  term::say(row_of(kMembership), 10, "Membership       ");
  if (!debt_view) term::say(row_of(kNoAllocation), 10, "No Allocation    ");
  const std::string amount_colour = debt_view ? s.RED_COL : term::colour();
  for (int slot = 0; slot < kSlots; ++slot) {
    const Money amount = at(slots, slot);
    // Zero and negative amounts are not drawn, and neither are their comments.
    if (amount <= Money() || (debt_view && slot == kNoAllocation)) continue;
    if (vatable_slot(slot)) {
      if (!vat_layout) continue;
      // The line is 27 characters long, from column 12 to 38, and so ends just before the amount
      // at column 40.
      term::say(row_of(slot), 12, "\xC0" + std::string(26, '\xC4'));
      term::say_in(row_of(slot), 40, db::STR(amount, 8, 2), amount_colour);
    } else {
      term::say_in(row_of(slot), 27, db::STR(amount, 8, 2), amount_colour);
    }
    term::say(row_of(slot), 55, comments[static_cast<std::size_t>(slot)]);
  }
}

Slots RE_ALLOC(Slots slots, bool vat_layout) {
  const term::ScreenGuard below(14, 0, 23, term::kCols - 1);
  const ui::Settings& s = ui::settings();
  const std::vector<Label> all = labels(vat_layout);
  const Money total = total_of(slots);

  // holding and lines grow together, so menu line n belongs to holding[n - 1].
  std::vector<Label> holding;
  std::vector<std::string> lines;
  for (const Label& l : all) {
    if (at(slots, l.slot) <= Money()) continue;
    holding.push_back(l);
    lines.push_back(db::PADR(l.text, 21) + db::STR(at(slots, l.slot), 8, 2));
  }
  if (holding.empty()) return slots;
  std::size_t from = 0;
  // With a single source there is nothing to choose, and the first menu is skipped.
  if (holding.size() > 1) {
    const int choice = ui::MENU_BOX(14, 10, 50, static_cast<int>(lines.size()) + 1, s.MENU_COL,
                                    lines, "Select item to move money from..", true);
    // The menu counts from 1 and gives 0 for Esc, hence the subtraction below.
    if (choice == 0) return slots;
    from = static_cast<std::size_t>(choice) - 1;
  }
  const Label source = holding[from];
  std::vector<std::string> texts;
  for (const Label& l : all) texts.emplace_back(l.text);
  const int choice = ui::MENU_BOX(15, 10, 50, static_cast<int>(texts.size()) + 1, s.MENU_COL, texts,
                                  std::string("Move Money from ") + source.text + " to?", true);
  if (choice == 0) return slots;
  const Label target = all[static_cast<std::size_t>(choice) - 1];

  term::say(16, 5, std::string("Amount to move from ") + source.text + " to " + target.text);
  const Money most = at(slots, source.slot);
  Money amount = most;
  term::set_colour(s.GET_COL);
  term::EntryForm form;
  // The upper limit keeps the source from going below zero.
  form.get(17, 35, amount, "99999.99").valid([&] { return amount >= Money() && amount <= most; });
  form.set_escape(true);
  if (form.read() == term::FormExit::Escape) amount = most;
  // Choosing the source as its own target takes the amount off and puts it back, so nothing
  // changes.
  at(slots, source.slot) -= amount;
  at(slots, target.slot) += amount;

  if (!vat_layout)
    for (int slot : {kFlyingVat, kSalesVat, kMembershipVat}) at(slots, slot) = Money();
  // This catches money lost by emptying the VATable slots. With Sales at 20.00 and its VATable
  // slot at 12.00, moving 5.00 to Flying leaves 20.00 of 32.00, so all 32.00 goes to no
  // allocation.
  if (total_of(slots) != total) {
    slots.fill(Money());
    at(slots, kNoAllocation) = total;
  }
  return slots;
}

void edit_comments(const Slots& slots, Comments& comments) {
  term::EntryForm form;
  // Fields are added in slot order, which is also from top to bottom on the screen.
  for (int slot = 0; slot < kSlots; ++slot)
    if (at(slots, slot) > Money())
      form.get(row_of(slot), 55, comments[static_cast<std::size_t>(slot)], {}, kCommentWidth);
  form.set_escape(true);
  form.read();
}

}  // namespace tbk::sales

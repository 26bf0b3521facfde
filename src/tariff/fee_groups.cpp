/*
 * Keeps classes with the same launch fees in groups, so that fees are edited for one class and
 * copied to the rest. A group has no table of its own: MODEL marks a class of L_FEE as a key, and
 * the other classes carry the key's name in RATENAME. SET_MODELS offers the steps: SM_PRICE marks
 * keys, SM_LINK ties classes to them, SM_REP reports, SM_ED edits a key's fees and SM_UPDATE
 * copies them. The steps share nothing but these fields, so they can be repeated in varying order.
 */
#include "tariff/fee_groups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "tariff/class_list.h"
#include "tariff/launch_fees.h"
#include "tariff/launch_types.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/anykey.h"
#include "ui/group_box.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

namespace {

using Slots = std::vector<std::uint32_t>;

bool is_key(std::uint32_t slot) { return flag_of(l_fee().rec_at(slot), "MODEL"); }
std::string rate_name(std::uint32_t slot) {
  return db::ALLTRIM(str_of(l_fee().rec_at(slot), "RATENAME"));
}
std::string trimmed(std::uint32_t slot) { return db::ALLTRIM(class_name(slot)); }

Slots keys() {
  Slots out;
  for (std::uint32_t r : named_classes())
    if (is_key(r)) out.push_back(r);
  return out;
}

// The classes linked to a key: not keys themselves, RATENAME the key's name.
Slots linked_to(std::uint32_t key) {
  Slots out;
  const std::string name = trimmed(key);
  // Keys are left out even if they still carry a RATENAME, so SM_UPDATE never overwrites one key's
  // fees with another's.
  for (std::uint32_t r : named_classes())
    if (!is_key(r) && rate_name(r) == name) out.push_back(r);
  return out;
}

bool in_a_group(std::uint32_t slot) {
  if (is_key(slot)) return true;
  const std::string name = rate_name(slot);
  if (name.empty()) return false;
  // A RATENAME counts only while a key bears that name. When a class loses its key mark in
  // SM_PRICE, the classes linked to it keep the name but are in no group from then on.
  for (std::uint32_t k : keys())
    if (trimmed(k) == name) return true;
  return false;
}

// Writes a field of a slot, the table's record put back afterwards.
template <typename Fn>
void at_slot(std::uint32_t slot, Fn&& fn) {
  db::Table& c = l_fee();
  // The guard returns the table to the caller's record when fn is done, so the loops here can
  // write to slot after slot without losing the current class.
  const db::PosGuard back(c);
  c.go_to(slot);
  fn(c);
}

void warn(std::string_view text, double seconds) {
  ui::MSG_BOX(10, 0, ui::settings().RED_COL, db::PADC(text, 73), seconds);
}

bool no_keys() {
  if (!keys().empty()) return false;
  warn("SET SOME KEYS FIRST", 3);
  return true;
}

// The key's group text: the trimmed name and a blank of every class whose RATENAME is the
// key's name.
std::string group_text(std::uint32_t key) {
  std::string text;
  const std::string name = trimmed(key);
  for (std::uint32_t r : named_classes())
    if (rate_name(r) == name) text += trimmed(r) + " ";
  return text;
}

}  // namespace

void SET_MODELS() {
  const std::vector<std::string> items{
      "README FIRST",   "1) Assign / De-assign KEYS",      "2) Link KEYS to their groups",
      "3) View Report", "4) Edit Fees for KEYS (as reqd)", "5) Update fees"};
  // A reference into the shared state, so the menu opens at the same step on the next visit.
  int& item = tariff_state().groups_item;
  for (;;) {
    const int chosen =
        ui::MENU_BOX(10, 5, 70, static_cast<int>(items.size()), ui::settings().MENU_COL, items,
                     "Automate Launch Fee edits for classes with same fees. (or ESC)", true, item);
    if (chosen == 0) return;
    // The item number is one more than the number in the text, because "README FIRST" is item 1:
    // "1) Assign" is case 2 and "5) Update fees" falls to the default.
    switch (chosen) {
      case 1:
        SM_INST();
        break;
      case 2:
        SM_PRICE();
        break;
      case 3:
        SM_LINK();
        break;
      case 4:
        SM_REP();
        break;
      case 5:
        SM_ED();
        break;
      default:
        SM_UPDATE();
        break;
    }
    // Moves the bar on to the next step: after item 1 it stands on 2, and after the last, 6 % 6 +
    // 1 brings it back to 1.
    item = chosen % static_cast<int>(items.size()) + 1;
  }
}

void SM_INST() {
  static constexpr std::string_view kLines[] = {
      "If your club has several membership classes with the same launch fees,",
      "this routine will save you time when you need to ENTER or EDIT them.",
      "Make a note of the Membership Classes which have the same fees, &",
      "form them into groups. Then the steps in the menu are:",
      "1) Assign one in each group as a KEY. (Does not matter which)",
      "2) Link the KEYS to others in their group.",
      "3) View Report to check the groups.",
      "4) Edit Launch fees (For the KEYS only, as required)",
      "5) Let the computer do the update.",
      "(Use Menu items in any order, as often as required)",
      "Once setup, future edits need only steps 4 & 5",
  };
  const term::ScreenGuard keep(0, 0, term::kRows - 1, term::kCols - 1);
  const ui::Settings& s = ui::settings();
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::set_colour(s.HELP_COL);
  term::clear_screen();
  term::say_in(3, 0, db::PADC("INFORMATION", 80), s.HEAD_COL);
  int row = 6;
  for (std::string_view line : kLines) term::say(row++, 5, line);
  // The 11 lines fill rows 6 to 16 and leave row at 17, so the prompt stands on row 19.
  term::say(row + 2, 0, db::PADC("HIT A KEY to return to previous menu", 80));
  ui::ANYKEY(0);
}

void SM_PRICE() {
  if (!guard()) return;
  int item = 1;
  for (;;) {
    // Read afresh on each pass so that the marks show the last toggle; item keeps the bar on the
    // class just changed.
    const Slots classes = named_classes();
    if (classes.empty()) return;
    std::vector<std::string> items;
    for (std::uint32_t r : classes)
      items.push_back(class_name(r) + std::string(5, ' ') + (is_key(r) ? "(KEY)" : ".."));
    item = ui::MENU_BOX(3, 10, 70, std::min<int>(static_cast<int>(items.size()), 20),
                        ui::settings().MENU_COL, items,
                        "Enter to toggle KEY status.   ESC when done", true, item);
    if (item == 0) return;
    const std::uint32_t chosen = classes[static_cast<std::size_t>(item - 1)];
    // Only MODEL is changed. A RATENAME left from an earlier link stays until SM_LINK, or the
    // offer at the end of SM_REP, blanks it.
    at_slot(chosen, [](db::Table& c) { set_flag(c, "MODEL", !flag_of(c, "MODEL")); });
  }
}

void SM_LINK() {
  if (!guard()) return;
  int item = 1;
  for (;;) {
    const Slots ks = keys();
    // A class may have been linked before it became a key. Its old RATENAME is blanked first, or
    // it would still be listed in the other key's group.
    for (std::uint32_t k : ks) at_slot(k, [](db::Table& c) { set_str(c, "RATENAME", ""); });
    if (ks.empty()) {
      warn("SET SOME KEYS FIRST", 3);
      return;
    }
    std::vector<std::string> items;
    for (std::uint32_t k : ks) items.push_back(class_name(k) + " > " + group_text(k));
    item = ui::MENU_BOX(10, 0, 79, std::min<int>(static_cast<int>(items.size()), 12),
                        ui::settings().MENU_COL, items,
                        "KEYS and their GROUPS.   Select.                       (ESC aborts)", true,
                        std::min<int>(item, static_cast<int>(items.size())));
    if (item == 0) return;
    const std::uint32_t key = ks[static_cast<std::size_t>(item - 1)];
    const std::string group = group_text(key);
    std::vector<std::string> candidates;
    for (std::uint32_t r : named_classes()) {
      // Keys are not offered, so one key cannot be linked under another.
      if (is_key(r)) continue;
      const std::string name = trimmed(r);
      // Classes already in the group are offered with the tag mark, so the box opens on the
      // present state of the group.
      candidates.push_back(group.find(name) != std::string::npos ? name + " " + ui::kTagMark
                                                                 : name);
    }
    const std::string chosen =
        ui::GROUP_BOX(candidates, "others with similar fees to " + trimmed(key), false);
    // An empty answer has two meanings. After Esc it abandons the choice and the group stays as it
    // was; after another key it means that nothing is tagged, and the steps below then empty the
    // group.
    if (chosen.empty() && term::lastkey() == term::key::Esc) continue;
    const std::string key_name = class_name(key);
    // The old links are blanked before the new ones are written, so a class that lost its tag
    // leaves the group. In the opposite order the links just made would be wiped.
    for (std::uint32_t r : named_classes())
      if (rate_name(r) == trimmed(key))
        at_slot(r, [](db::Table& c) { set_str(c, "RATENAME", ""); });
    for (std::uint32_t r : named_classes())
      if (chosen.find(trimmed(r)) != std::string::npos)
        at_slot(r, [&](db::Table& c) { set_str(c, "RATENAME", key_name); });
  }
}

void SM_REP() {
  const Slots ks = keys();
  ui::SET_PRNT("LF_LINKS.TXT");
  ui::report_line("    Groups requiring identical Launch Fees.  (Keys & their links)");
  ui::report_line("");
  if (ks.empty()) ui::report_line("    No Keys setup yet.");
  for (std::uint32_t k : ks) {
    ui::report_line("");
    ui::report_line("    " + trimmed(k) + " (Key)");
    for (std::uint32_t r : linked_to(k)) ui::report_line("         " + trimmed(r));
    for (int slot = 1; slot <= launch_slots(); ++slot) {
      const std::string type = launch_type(slot);
      if (db::ALLTRIM(type).empty()) continue;
      // Only the key's fees are listed, under the names of its linked classes, since these are the
      // fees SM_UPDATE gives to the whole group.
      ui::report_line("               " + db::PADR(type, 8) + "   ");
      ui::report_text(db::STR(money_of(l_fee().rec_at(k), fee_field(slot)), 7));
    }
  }
  // Collects the classes that are neither keys nor linked to a present key; the same list serves
  // the closing advice and the offer below.
  Slots loose;
  for (std::uint32_t r : named_classes())
    if (!in_a_group(r)) loose.push_back(r);
  ui::report_line("");
  if (loose.empty()) {
    ui::report_line("    ***  All loose ends are tied up, but...");
    ui::report_line("         Check that all the Launch Fee groups above are different.");
    ui::report_line("         (If some are the same, group them together).");
  } else {
    ui::report_line("    ***  The following do not belong to any group.");
    ui::report_line("         If you have made all the groups you can, then the");
    ui::report_line("         following should be assigned as Keys (With no links).");
    for (std::uint32_t r : loose) ui::report_line("      " + trimmed(r));
  }
  ui::FOOTER();
  ui::DISPLAY_IT("LF_LINKS.TXT");
  // The report can be read without passing the guard; it is asked only here, before the offer that
  // would change the table.
  if (loose.empty() || !guard_quiet()) return;
  ui::GOODTONE();
  if (!ui::YN_BOX(10, 10, ui::settings().RED_COL,
                  "Assign all the ungrouped as Keys (with no links)?  y/n", true))
    return;
  for (std::uint32_t r : loose)
    at_slot(r, [](db::Table& c) {
      // The name is blanked along with the marking because a loose class may still carry that of a
      // former key.
      set_flag(c, "MODEL", true);
      set_str(c, "RATENAME", "");
    });
  ui::GOODTONE();
}

void SM_ED() {
  if (!guard() || no_keys()) return;
  int item = 1;
  for (;;) {
    const Slots ks = keys();
    std::vector<std::string> items;
    for (std::uint32_t k : ks) items.push_back(class_name(k));
    item = ui::MENU_BOX(3, 10, 70, std::min<int>(static_cast<int>(items.size()), 20),
                        ui::settings().MENU_COL, items,
                        "Select Key to edit Launch Fees for.  (or ESC)", true,
                        std::min<int>(item, static_cast<int>(items.size())));
    if (item == 0) return;
    const std::uint32_t key = ks[static_cast<std::size_t>(item - 1)];
    const term::ScreenGuard keep(0, 0, term::kRows - 1, term::kCols - 1);
    // The launch-type names must already be on the screen: this strip, rows 4-23 and columns
    // 40-50, is saved, the screen is cleared and the strip is put back, so the names stand beside
    // the fees being edited. The guard above restores the full screen at the end of the pass.
    const term::SavedArea types = term::save_area(4, 40, 23, 50);
    term::set_colour(ui::settings().DATA_COL);
    term::clear_screen();
    term::restore_area(types);
    term::say_in(2, 0, db::PADC("Editing Launch fees for " + trimmed(key), 80),
                 ui::settings().BLUE_COL);
    // GLF1 takes no slot, so the key is made the current record while it runs, and the former
    // record comes back afterwards.
    at_slot(key, [](db::Table&) { GLF1(); });
  }
}

void SM_UPDATE() {
  if (!guard() || no_keys()) return;
  db::Table& c = l_fee();
  for (std::uint32_t k : keys()) {
    // The key's fees are gathered before the table moves to the linked classes. If a key has 30.00
    // in slot 1, the classes linked to it get 30.00 in slot 1, whatever they held.
    std::vector<db::Money> fees;
    for (int slot = 1; slot <= kSlots; ++slot)
      fees.push_back(money_of(c.rec_at(k), fee_field(slot)));
    for (std::uint32_t r : linked_to(k))
      at_slot(r, [&](db::Table& t) {
        // Runs over the full kSlots, so fees in slots without a launch type, which the report
        // leaves out, are copied too.
        for (int slot = 1; slot <= kSlots; ++slot)
          set_money(t, fee_field(slot), fees[static_cast<std::size_t>(slot - 1)]);
      });
  }
  warn("Launch Fees have been updated. Hit a key.", 0);
}

}  // namespace tbk::tariff

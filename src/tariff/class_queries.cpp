/*
 * Answers questions about the class table by walking records by number, so the scans need no index
 * and do not move the current record. A person's class is sought in the member table first, then
 * in the flying log, then by a menu if the caller allows one. MC_USED and LF_STATUS work on the
 * current record of L_FEE, so the caller must place it first. The status names serve both the menu
 * and the report.
 */
#include "tariff/class_queries.h"

#include <array>
#include <vector>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "tariff/class_list.h"
#include "tariff/launch_types.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "ui/menu_box.h"
#include "ui/report_file.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::tariff {

namespace {

constexpr std::array<std::string_view, kStatuses> kStatusNames = {
    "Passenger",           "Trial Lesson", "Pre-Solo",      "Solo Two-seaters",
    "Early Single-seater", "Pre-Bronze",   "Bronze",        "Silver",
    "Passenger Carry",     "Air Exp Inst", "Assistant Cat", "Full Cat"};

// The slot letter a member carries, "" when the name has no member record or a blank code.
std::string member_code(std::string_view name) {
  db::Table& p = pilots();
  const int name_f = field_of(p, "NAME", 'C');
  if (name_f < 0) return {};
  // The stored field is blank-padded, so the name is padded (or cut) to the field's length before
  // the raw comparison, which is exact, case included.
  const std::string key = db::PADR(name, p.field(name_f).len);
  for (std::uint32_t r = 1; r <= p.reccount(); ++r) {
    const db::Rec rec = p.rec_at(r);
    if (rec.raw(name_f) != key) continue;
    // The first record with the name settles the answer: if its code is blank, later records of
    // the same name are not tried.
    return db::TRIM(str_of(rec, "MEMB_CODE"));
  }
  return {};
}

}  // namespace

std::string PILOT_STAT(int value) {
  // Values count from 1 and the array from 0: 1 gives "Passenger", 12 gives "Full Cat", and 0 or
  // 13 gives " ? " without touching the array.
  if (value < 1 || value > kStatuses) return " ? ";
  return std::string(kStatusNames[static_cast<std::size_t>(value - 1)]);
}

int PILOT_STAT(std::string_view name, int def) {
  const std::vector<std::string> names(kStatusNames.begin(), kStatusNames.end());
  return ui::MENU_BOX(4, 39, 40, kStatuses, ui::settings().MENU_COL, names,
                      " Status for " + ui::TWIST(name) + "? ", false,
                      def >= 1 && def <= kStatuses ? def : 0);
}

std::string MEMBER_TYP(std::string_view name, bool ask) {
  const db::AreaGuard area;
  db::Table& lf = l_fee();
  const std::string code = member_code(name);
  // A blank code must skip this scan, since it would match the first slot whose CODE is blank.
  if (!code.empty()) {
    for (std::uint32_t r = 1; r <= lf.reccount(); ++r) {
      const db::Rec rec = lf.rec_at(r);
      // A match ends the search even when the slot's MEMBER is blank; the flying log is asked only
      // when no slot has the code.
      if (db::TRIM(str_of(rec, "CODE")) == code) return db::PADR(str_of(rec, "MEMBER"), 8);
    }
  }
  if (const auto flown = flown_class(name)) return db::PADR(*flown, 8);
  const std::vector<std::uint32_t> used = named_classes();
  if (ask && !used.empty()) {
    std::vector<std::string> names;
    names.reserve(used.size());
    for (std::uint32_t r : used) names.push_back(db::PADR(str_of(lf.rec_at(r), "MEMBER"), 8));
    // At most 15 rows are shown: 9 classes give a box of 9, 20 classes a box of 15.
    const int height = std::min<int>(static_cast<int>(names.size()), 15);
    const int chosen = ui::MENU_BOX(5, 20, 40, height, ui::settings().MENU_COL, names,
                                    "Select Member type for " + std::string(name), false);
    // The menu is opened without Esc, so chosen is at least 1 and the subtraction stays within
    // names.
    return names[static_cast<std::size_t>(chosen - 1)];
  }
  return "?" + std::string(7, ' ');
}

bool MC_USED() {
  const std::string code = db::TRIM(str_of(l_fee(), "CODE"));
  // Without this test a blank code would equal the blank MEMB_CODE of members who have no class.
  if (code.empty()) return false;
  db::Table& p = pilots();
  for (std::uint32_t r = 1; r <= p.reccount(); ++r)
    if (db::TRIM(str_of(p.rec_at(r), "MEMB_CODE")) == code) return true;
  return false;
}

void LF_STATUS() {
  const db::Table& c = l_fee();
  const int slot = static_cast<int>(c.recno());
  // Read once because it decides three things below: the soaring line, the free-minutes heading
  // and the minutes after each fee.
  const bool soar = flag_of(c, "SOAR");
  const int status = int_of(c, "STATUS");
  auto line = [](std::string_view text) { ui::report_line(text); };
  auto more = [](std::string_view text) { ui::report_text(text); };

  line("       QUESTIONS ASKED AT JOINUP TIME:");
  line(flag_of(c, "CONTACT")
           ? "          Address & phone must be entered at joinup time."
           : "          Address & phone are not required to be entered at joinup time.");
  // Status 0 means the question is put at joinup; another value is the default, named by
  // PILOT_STAT.
  line(status == 0 ? "          Flying status asked for.  (Selected from Pre-solo, Bronze etc.)"
                   : "          Flying status not asked, defaults to " + PILOT_STAT(status) + ".");
  line(flag_of(c, "LTYPE") ? "          Launch type asked for.    (Selected from launch types.)"
                           : "          No launch type asked for, defaults to ANY.");
  // FORCEPROXY is tested first, so it wins when PARENTPAY is set as well.
  if (flag_of(c, "FORCEPROXY"))
    line("          Proxy Payer is forced.    (Selected from members.)");
  else if (flag_of(c, "PARENTPAY"))
    line("          Proxy Payer option offered.    (Selected from members.)");
  else
    line("          No Proxy Payer asked for. (Fees charged to P1, or P2 if dual.)");
  line(flag_of(c, "PARTY") ? "          Party" : "          No Party");
  more(" joinup option is offered.");

  line("       RATES APPLIED:");
  const std::string ratetwo = db::TRIM(str_of(c, "RATETWO"));
  if (!db::ALLTRIM(ratetwo).empty())
    line("      **  First flight is charged as below, then at " + ratetwo + " member rate.");
  line(soar ? "          Soaring fees as setup in GLIDERS above." : "          No Soaring fees.");
  const int discount = int_of(c, "DISCNT");
  line(discount > 0 ? "          Soaring discount of " + db::STR(discount, 3) + "%."
                    : "          No Soaring discount.");
  line(flag_of(c, "OFFPEAK") ? "          Off-peak rates " + db::STR(int_of(c, "OPL"), 3) +
                                   "% launch " + db::STR(int_of(c, "OPS"), 3) + "% soaring."
                             : "          No Off-peak rates.");
  line(flag_of(c, "LTAX") ? "          VAT." : "          No VAT.");

  line("       LAUNCH FEES:");
  if (soar) more("               Soaring fees applied after (mins)");
  // Slots with a blank launch type are left out, but k still counts them, so the fee and minutes
  // stay tied to their own slot.
  for (int k = 1; k <= launch_slots(); ++k) {
    const std::string type = launch_type(k);
    if (db::ALLTRIM(type).empty()) continue;
    line("          " + type + "    ");
    more(db::STR(money_of(c, launch_fee_field(k)), 7));
    if (soar) more("        " + db::STR(free_minutes(k, slot), 2));
  }
  line(std::string(5, ' ') + std::string(68, '*'));
}

}  // namespace tbk::tariff

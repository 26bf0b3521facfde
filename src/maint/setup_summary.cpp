/*
 * Builds a plain-text report from the parameter record and several tables, sending one line at a
 * time to the report that SET_PRNT opened. write_summary fixes the order of the sections, and
 * those that need club settings share one reference to the parameter record. The sections here
 * that walk a table hold a guard that puts its record back. SETUP_SUMM shows the file only after
 * the footer is written.
 */
#include "maint/setup_summary.h"

#include <string>
#include <string_view>

#include "accounts/archive_files.h"
#include "debts/interest_setup.h"
#include "maint/tariff_summary.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/system_info.h"
#include "platform/os/text_file.h"
#include "platform/term/cp437.h"
#include "store/drive_setup.h"
#include "store/parms_record.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"

namespace tbk::maint {

namespace {

using db::LTRIM;
using db::STR;
using db::TRIM;

constexpr std::string_view kReportName = "SETUP.TXT";

void line(std::string_view text) { ui::report_line(text); }

// The figure is padded on the left to the width, so a caller that sets it inside a sentence trims
// it with LTRIM, as limits does.
std::string amount(db::Money m, int width) { return STR(m, width, 2); }
std::string either(bool on, std::string_view yes, std::string_view no) {
  return std::string(on ? yes : no);
}

void heading() {
  line("");
  line("     Vantrel TBK SETUP SUMMARY AT " + db::DTOC(ui::today()));
  line("");
}

void machine() {
  for (const std::string& label : os::volume_labels()) line("     Volume label " + label);
  line("     Operating under " + os::operating_system_name() + " in " + program_place());
}

void system_settings(const db::Table& p) {
  line("");
  line("     SYSTEM:   (Setup in Main Menu/SETUP)");
  line("        Club Name           " + p.get_str("NAME"));
  line("");
  line("        Treasurer's address " + TRIM(p.get_str("ADDR1")));
  // The indent of 28 is the 8 blanks plus the 20 characters of "Treasurer's address ", so these
  // lines start under the first one. An empty address field still prints its line.
  for (const char* field : {"ADDR2", "ADDR3", "ADDR4", "ADDR5"})
    line(std::string(28, ' ') + TRIM(p.get_str(field)));
  line("");
  line("        Sound prompts are set " + either(p.get_bool("SOUND"), "ON", "OFF"));
  line("        Link drive set to " + p.get_str("DRV_LET") + ":" +
       either(p.get_str("AUTOSET") == "Y", " Auto set ON", ""));
  line("        Mouse sensitivity (MSDOS) " +
       LTRIM(STR(static_cast<double>(p.get_int("M_SENS")), 4)));
  line("              (99 least sensitive,  1 most sensitive)");
  line("");
}

void reports(const db::Table& p) {
  line("     REPORTS:");
  line("        An option exists to copy any report files to the link disk when");
  line("        program QUITS. The switch is in Main Menu/SETUP/System setup");
  // The flag reads in reverse: L_SPARE1 set means that the files are not copied.
  line(p.get_bool("L_SPARE1") ? "        Current setup is NOT to copy the files."
                              : "        Current setup is to copy the files.");
  line("");
}

void payments(const db::Table& p) {
  line("     PAYMENTS:   (Setup in Main Menu/SETUP/Payment Rules...)");
  // When payments are blocked, the surcharge, cheque number and fine lines are left out. The
  // banking and VAT lines further down are printed either way.
  if (p.get_bool("NO_PAY")) {
    line("        Taking Payments at the Logkeeping System is blocked.");
  } else {
    line("        Taking Payments at the Logkeeping System is ENABLED.");
    // The minimum cheque has a meaning only beside a surcharge, so a surcharge of zero drops both
    // lines.
    if (p.get_money("SURCHGE") > db::Money()) {
      line("        Minimum cheque payment for no surcharge " + amount(p.get_money("CHQ_MIN"), 6));
      line("        Value of cheque surcharge               " + amount(p.get_money("SURCHGE"), 6));
    }
    line(p.get_bool("LCHK_NUM") ? "        Cheque numbers will be shown in CASH BOX report."
                                : "        Cheque numbers will NOT be shown in CASH BOX report.");
    if (p.get_money("FINE") > db::Money())
      line("        Fine for non-payment on day             " + amount(p.get_money("FINE"), 6));
  }
  line("");
  line("        Banking Receipts may be paid in using the Treasurers system.");
  const bool exact = p.get_bool("PAY_EXACT");
  line("        Payment Mode " + either(exact, "is set for NO", "Allows") + " Up-Front Payments.");
  // The default allocation matters only while up-front payments are allowed. Any XS_DEF other than
  // "F" is reported as 'NO ALLOCATION'.
  if (!exact)
    line("        Up-Front Banking Receipts are assigned to " +
         either(p.get_str("XS_DEF") == "F", "FLYING", "'NO ALLOCATION'"));
  if (p.get_bool("LVAT"))
    line("        VAT is set at                           " + amount(p.get_money("TAX"), 6) + "%");
  else
    line("        System is not configured for VAT.");
}

void limits(const db::Table& p) {
  line("     CREDIT DEBIT LIMITS:");
  line("        Warnings will be given, in this program only, for accounts:");
  // Byte 9C is the pound sign in code page 437, the character set program_place also converts its
  // text to.
  line("        If in credit by over \x9C" + LTRIM(amount(p.get_money("MAXCRED"), 8)));
  line("        If in debt   by over \x9C" + LTRIM(amount(p.get_money("MAXDEBT"), 8)));
  line("");
}

void archiving(const db::Table& p) {
  const std::int64_t period = p.get_int("ARC_DAYS");
  line("     ACCOUNT ARCHIVING:");
  line("        Setup in Main Menu/SETUP");
  line(period == 0 ? "        Set to Manual"
                   : "        Set to Auto-remind in " + STR(static_cast<double>(period), 3) +
                         " day periods.");
  // With manual archiving the date of the last one is not a setting, so it is left out.
  if (period > 0)
    if (const auto date = accounts::last_archive_text()) line("        Last archived on " + *date);
  line("");
}

void exceptions() {
  db::Table& e = db::areas().require("EXCEP");
  const db::PosGuard keep(e);
  line("     RATE EXCEPTIONS:");
  line("        Apply percentages of normal pricings as follows:");
  line("                                Launch Fee     Soaring Fee.");
  for (e.go_top(); !e.eof(); e.skip()) {
    const std::string details = e.get_str("DETAILS");
    // The trimmed text only decides whether the row is blank. The untrimmed field is what gets
    // printed, so its padding keeps the two fee columns lined up.
    if (TRIM(details).empty()) continue;
    line(std::string(8, ' ') + details + std::string(11, ' ') + STR(e.get_num("L_F"), 3) +
         std::string(13, ' ') + STR(e.get_num("S_F"), 3));
  }
  line("");
}

void sale_items(const db::Table& p) {
  db::Table& items = db::areas().require("ITEMS");
  const db::PosGuard keep(items);
  line("     SUNDRY SALE ITEMS:");
  line("                                    Price                 Requires A/C Reg");
  // Gathered during the walk so that the VAT warning can be given once, below the whole list.
  bool any_vatable = false;
  for (items.go_top(); !items.eof(); items.skip()) {
    const bool vatable = items.get_bool("VATABLE");
    any_vatable = any_vatable || vatable;
    // Twelve blanks take the place of "Includes Vat", which has twelve characters, so "Yes" stays
    // in its column for items without VAT.
    line(std::string(8, ' ') + items.get_str("ITEM") + std::string(5, ' ') +
         amount(items.get_money("UNIT_COST"), 8) + std::string(3, ' ') +
         either(vatable, "Includes Vat", std::string(12, ' ')) + std::string(8, ' ') +
         either(items.get_bool("ASK_REGN"), "Yes", ""));
  }
  // Warns only when the two settings disagree: at least one item is marked VATABLE while LVAT is
  // off. The 62 asterisks underline the 62 characters of the warning.
  if (any_vatable && !p.get_bool("LVAT")) {
    line("");
    line("     WARNING ITEMS ABOVE ARE VATABLE, BUT SYSTEM IS SET FOR NO VAT.");
    line(std::string(5, ' ') + std::string(62, '*'));
  }
}

// Needs a report already opened by SET_PRNT, since the sections take no file and write to the
// current one.
void write_summary() {
  const db::Table& p = store::parms_record();
  heading();
  machine();
  system_settings(p);
  reports(p);
  payments(p);
  debts::PRN_INTSET();
  limits(p);
  archiving(p);
  exceptions();
  sale_items(p);
  gliders_summary();
  classes_summary();
  line("");
  ui::FOOTER();
}

}  // namespace

// Works by removing the drive's root folder from the current folder. With root "C:\" standing for
// /home/club/c and the program in /home/club/c/CLUB, below is "CLUB" and the result is "C:\CLUB".
std::string program_place() {
  const os::fs::path here = os::current_folder();
  const std::string root = store::CURR_DRIVE();
  const auto root_folder = root.empty() ? std::nullopt : os::drive_root(root[0]);
  // Without a drive letter, or with one that has no folder, the machine's own path is given with
  // its slashes unchanged.
  if (!root_folder) return term::utf8_to_cp437(here.string());
  // The comparison is made on the path text alone and does not follow links. In the root folder
  // itself it yields ".", which is cleared so that the result is just "C:\".
  std::string below = here.lexically_normal().lexically_relative(*root_folder).string();
  if (below == ".") below.clear();
  for (char& c : below)
    if (c == '/') c = '\\';
  return root + term::utf8_to_cp437(below);
}

void SETUP_SUMM() {
  {
    // The inner braces end this guard's life before DISPLAY_IT, so the viewer starts with the
    // caller's work area selected.
    const db::AreaGuard keep_area;
    ui::SET_PRNT(kReportName);
    write_summary();
  }
  ui::DISPLAY_IT(kReportName);
}

}  // namespace tbk::maint

/*
 * Keeps the release notes as data and turns them into a report. version_report_lines builds the
 * text without writing anything, and PVDR without an argument sends it to the report file, adds
 * the footer and opens the viewer. Both forms of PVDR return the same version text.
 */
#include "maint/version.h"

#include "ui/report_file.h"
#include "ui/report_viewer.h"

namespace tbk::maint {

namespace {

// The release notes, newest release first; each note starts with its kind of change.
struct Release {
  const char* number;
  const char* date;
  std::vector<const char*> notes;
};

const std::vector<Release>& releases() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. The first entry uses the constants from the header, which keeps the newest heading
  // equal to the version PVDR returns. Strings that start with blanks continue the note above
  // them.
  static const std::vector<Release> r = {
      {kVersionNumber,
       kVersionDate,
       {
           "*N Tollbook keeps the money side of a gliding club: the members' ledger",
           "   and statements, sales with VAT, banking receipts, debts and interest,",
           "   archives of old entries and the account reports",
           "*N The charging tariff (classes, launch fees, aircraft, exceptions) is",
           "   kept here and sent to the launch point with the date it applies from",
           "*N System Reports: these version details and the system setup summary",
           "*R The setup summary heads an aircraft's two rate sets Dual: then Solo:,",
           "   in the order the aircraft screens show them",
           "*T Runs full screen in a Linux terminal; tables stay dBASE III files",
           "*N tbk --help and tbk --version print the usage and the version",
           "*B An interrupted link or archive run is put back even when it left",
           "   the account file half written",
           "*R The program refuses a root folder before it writes any file",
           "*R Start-up clean-up only removes files with DOS-style names",
           "*R The backup batch TBKRE.BAT is a shell script run with /bin/sh",
       }},
  };
  return r;
}

}  // namespace

// The argument only selects this overload; its value is not read.
std::string PVDR(int /*any*/) { return kVersionNumber; }

std::vector<std::string> version_report_lines() {
  std::vector<std::string> out = {
      "",
      "     Vantrel TBK   PROGRAM VERSION DETAILS REPORT",
      "",
      "        KEYS Indicate type of upgrade >>",
      "        (*N)ew feature  (*R)evision  (*B)ug fix  (*T)echnical",
      "",
  };
  for (const Release& r : releases()) {
    out.push_back(std::string("    ") + r.number + " " + r.date);
    for (const char* note : r.notes) out.push_back(std::string("        ") + note);
    // A row of asterisks closes each release, the last one included.
    out.push_back("    " + std::string(66, '*'));
  }
  return out;
}

std::string PVDR() {
  // The report must be opened before the first line and finished by FOOTER before it is shown.
  ui::SET_PRNT("TPVDR.TXT");
  for (const std::string& line : version_report_lines()) ui::report_line(line);
  ui::FOOTER();
  ui::DISPLAY_IT("TPVDR.TXT");
  return kVersionNumber;
}

}  // namespace tbk::maint

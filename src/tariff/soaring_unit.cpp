/*
 * Keeps the soaring charge unit in the parameter record and settles it with the unit brought in
 * from the launch point. Both ways of changing it take the number through ask_unit and store it
 * through set_soar_base. CHECK_SOAR reads the file first, asks when the two units differ, and
 * erases the file as its last step, which is what stops the question from coming back.
 */
#include "tariff/soaring_unit.h"

#include <string>

#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/parms_record.h"
#include "tariff/aircraft_screen.h"
#include "tariff/form_reading.h"
#include "tariff/tariff_context.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::tariff {

namespace {

constexpr const char* kUnitFile = "S_BASE.SBS";

int soar_base() { return static_cast<int>(store::parms_record().get_int("SOAR_BASE")); }

void set_soar_base(int unit) {
  db::Table& p = store::parms_record();
  p.put_int("SOAR_BASE", unit);
  p.commit();
}

// The unit typed at (row, col), two digits, refused unless above 0; nullopt after Esc.
std::optional<int> ask_unit(int row, int col, int start) {
  int unit = start;
  term::EntryForm form;
  form.get(row, col, unit, "99").valid([&] { return unit > 0; });
  if (read_form(form) == term::FormExit::Escape) return std::nullopt;
  return unit;
}

// The box of CHECK_SOAR; the unit entered, nullopt after Esc. The screen is put back.
std::optional<int> ask_correct_unit(int theirs) {
  const term::ScreenGuard screen(10, 10, 15, 70);
  term::set_colour(ui::settings().RED_COL);
  term::clear(10, 10, 15, 70);
  term::box(10, 10, 15, 70, term::kFrameDouble);
  term::say(11, 13,
            "The Soaring Minutes Charge base is set to " + db::STR(theirs, 2) + " minute(s)");
  term::say(12, 13, "in the Logkeeping System.");
  term::say(13, 13, "Here it is set to " + db::STR(soar_base(), 2));
  const std::string ask = "Enter the correct value:";
  term::say(14, 13, ask);
  return ask_unit(14, 13 + static_cast<int>(ask.size()) + 1, theirs);
}

}  // namespace

void SET_SOARBA() {
  const int before = soar_base();
  if (const std::optional<int> unit = ask_unit(kAcUnitRow, kAcUnitCol, before)) {
    set_soar_base(*unit);
    if (*unit != before) record_change("P");
  }
  ui::GOODTONE();
}

std::optional<int> launch_point_unit() {
  const auto path = os::find_nocase(os::program_folder(), kUnitFile);
  if (!path) return std::nullopt;
  std::string text;
  try {
    text = os::read_file(*path).substr(0, 2);
  } catch (const os::OsError&) {
    return std::nullopt;
  }
  // A one-digit unit can have a line end or the 0x1A end-of-file mark as its second character;
  // "5\r" is cut to "5" here, ahead of the digit check.
  text = text.substr(0, text.find_first_of("\r\n\x1A"));
  text = db::ALLTRIM(text);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  // At most two digits get this far, so stoi cannot overflow; "05" gives 5.
  return std::stoi(text);
}

void CHECK_SOAR() {
  const std::optional<int> theirs = launch_point_unit();
  if (!theirs || *theirs == soar_base()) return;
  const std::optional<int> unit = ask_correct_unit(*theirs);
  if (!unit) return;
  set_soar_base(*unit);
  // Compared with the launch point's unit, not with the old SOAR_BASE: with 3 here and 5 there,
  // entering 5 records nothing, while entering 3 is recorded although SOAR_BASE stays 3.
  if (*unit != *theirs) record_change("P");
  if (const auto path = os::find_nocase(os::program_folder(), kUnitFile)) os::erase_file(*path);
}

}  // namespace tbk::tariff

/*
 * Prints a report by one of two routes, chosen in PRN_IT. PRINTIT loads the file into the line
 * table, works out the choice from the files in the program folder and calls PRN_IT. The DOS route
 * then reads the lines back from the open LINE area, while the Windows route leaves the table
 * alone and copies the report file itself. A caller of PRN_IT must therefore have LINE open when
 * DOS printing may be the result. The choice is read from the folder again for each print.
 */
#include "ui/printing.h"

#include "platform/db/areas.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/printer.h"
#include "platform/os/shell.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "ui/line_table.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::ui {

namespace {

std::filesystem::path in_folder(std::string_view name) {
  if (auto found = os::find_nocase(os::program_folder(), name)) return *found;
  return os::program_folder() / std::string(name);
}

bool is_file(std::string_view name) {
  auto found = os::find_nocase(os::program_folder(), name);
  return found && os::file_exists(*found);
}

// Deletes WP.TXT, waiting with a message every 5 seconds while the print program still holds
// it. Esc in the message gives up the wait.
bool erase_when_free(const std::filesystem::path& wp, std::string_view message) {
  // The result of erase_file is not looked at: an OsError is what leads to the message and another
  // try.
  for (;;) {
    try {
      os::erase_file(wp);
      return true;
    } catch (const os::OsError&) {
      MSG_BOX(10, 10, settings().MESS_COL, message, 5);
      if (term::lastkey() == term::key::Esc) return false;
    }
  }
}

bool print_windows(std::string_view name) {
  const std::string& mess = settings().MESS_COL;
  MSG_BOX(10, 10, mess, "Printing to Windows..", 1);
  // in_folder gives the spelling found on disk, so an old "wp.txt" is the file deleted here. The
  // new copy is then made as exactly "WP.TXT", the name passed to the program.
  const std::filesystem::path wp = in_folder("WP.TXT");
  if (!erase_when_free(wp, "Printing to Windows.")) return false;
  const std::filesystem::path copy = os::program_folder() / "WP.TXT";
  try {
    os::copy_file(report_path(name), copy);
  } catch (const os::OsError&) {
    MSG_BOX(10, 10, mess, "Printing to Windows FAILED.", 5);
    return false;
  }
  term::console().pause(1);
  // The program and the file name are handed over as arguments, never as shell text.
  os::RunOptions options;
  options.input = std::string();
  options.quiet = true;
  const std::string program = in_folder("WINPRINT.EXE").string();
  int status = os::run_program({program, "WP.TXT"}, options);
  // A script with no "#!" line cannot be started directly; the command processor runs such a
  // file with the shell, and so do we.
  if (status == os::kNotStarted && os::program_found(program))
    status = os::run_program({"/bin/sh", program, "WP.TXT"}, options);
  if (status != 0) {
    MSG_BOX(10, 10, mess, "Printing to Windows FAILED.", 5);
    erase_when_free(copy, "Printing to Windows...");
    return false;
  }
  MSG_BOX(10, 10, mess, "Printing to Windows..", 5);
  // The result of this wait is not used. Esc leaves WP.TXT behind for the next Windows print to
  // delete first, and this job still counts as handed over.
  erase_when_free(copy, "Printing to Windows...");
  return true;
}

bool print_dos() {
  db::Table* lines = db::areas().table("LINE");
  if (!lines) throw os::InternalError("DOS printing with no line table open");
  const std::string dev = GET_DEV();
  // Relies on GET_DEV giving either the name of a device that parsed or "LPT1".
  const os::PrintDevice device = *os::parse_print_device(dev);
  // Built once, before the loop, so a retry sends the whole job again from the reset sequence, not
  // from where it stopped.
  const std::string job = RESET_PRIN() + line_records_text(*lines) + "\f";
  for (;;) {
    // Readiness is asked of LPT1 alone; with another device it is the failed send that leads to
    // the retry question.
    if (device != os::PrintDevice::LPT1 || os::printer_ready(device)) {
      term::say_in(10, 32, " Printing to " + dev, settings().MESS_COL);
      term::console().pause(1);
      if (os::print_bytes(device, job) == os::PrintResult::Printed) return true;
    }
    if (!YN_BOX(10, 10, settings().MESS_COL, "Printer Off Line.   Turn ON & Retry?  Y/N", true,
                'Y'))
      return false;
  }
}

}  // namespace

std::string GET_DEV() {
  auto file = os::find_nocase(os::program_folder(), "DOSPRN.PRN");
  if (!file || !os::file_exists(*file)) return "LPT1";
  std::string text;
  try {
    // Four characters drop a line end or a colon: "LPT2:" is read as "LPT2". A shorter or unknown
    // text does not parse and falls back to LPT1.
    text = os::read_text_file(*file).substr(0, 4);
  } catch (const os::OsError&) {
    return "LPT1";
  }
  auto device = os::parse_print_device(text);
  return device ? os::device_name(*device) : "LPT1";
}

std::string RESET_PRIN() { return "\x1B\x40"; }

bool winprint_present() { return is_file("WINPRINT.EXE"); }

bool windos_marker() { return is_file("WINDOS.PRN"); }

bool windows_printing() { return winprint_present() && windos_marker(); }

void toggle_windos_marker() {
  if (auto found = os::find_nocase(os::program_folder(), "WINDOS.PRN"))
    os::erase_file(*found);
  else
    os::write_file(os::program_folder() / "WINDOS.PRN", "  ");
}

bool PRN_IT(std::string_view name, bool dos, bool winprint) {
  term::ScreenGuard row10(10, 0, 10, term::kCols - 1);
  // DOS printing wins when both flags are true, and it is also the route when both are false.
  return (!dos && winprint) ? print_windows(name) : print_dos();
}

bool PRINTIT(std::string_view name) {
  db::AreaGuard area;
  const std::string colour = term::set_colour(settings().REPORT_COL);
  bool printed = false;
  // The name is tested first because report_path throws InternalError for one that is not a plain
  // file name.
  if (os::is_plain_name(name) && is_file(name)) {
    const bool winprint = winprint_present();
    // The marker counts only together with the program: a marker with no WINPRINT.EXE still gives
    // DOS printing.
    const bool dos = !(winprint && windos_marker());
    LineTable lines;
    lines.add_file(report_path(name));
    printed = PRN_IT(name, dos, winprint);
  } else {
    MSG_BOX(22, 0, settings().MESS_COL, "Cannot find file: " + fit_name(name, 40), 5);
  }
  term::set_colour(colour);
  return printed;
}

}  // namespace tbk::ui

/*
 * Copies a report as a text file into a folder at the root of a drive, under a name the user
 * types. FILEPRN runs the dialog, has each name checked by VALID_FN and hands the agreed one to
 * COPYFN, which finds or makes the folder, asks before overwriting and reports the outcome. The
 * drive text is passed through all of it; when empty it stands for a program folder without a
 * drive letter, which changes both the path used and the text shown.
 */
#include "ui/print_file.h"

#include <cctype>

#include "platform/db/xbase.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/field_colours.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::ui {

namespace {

constexpr const char* kFolder = "VNTRL_P";

// The print folder of the drive text: the root of that DOS drive, or the program folder's own
// root when there is no letter.
std::filesystem::path folder_of(std::string_view drive) {
  // A drive text that cannot be resolved falls back to the program's own root. There the folder is
  // looked up in any letter case, and if it is missing the path it would have is returned, so
  // callers must not take the result as existing.
  if (!drive.empty()) {
    if (auto p = os::resolve_dos_path(std::string(drive) + kFolder)) return *p;
  }
  if (auto found = os::find_nocase(os::program_root(), kFolder)) return *found;
  return os::program_root() / kFolder;
}

// How the folder is named to the treasurer: "C:\VNTRL_P", or this machine's path when the
// program's drive has no letter.
std::string folder_text(std::string_view drive) {
  return drive.empty() ? folder_of(drive).string() : std::string(drive) + kFolder;
}

// For display only: "C:\" and "SALES.TXT" give "C:\VNTRL_P\SALES.TXT", while an empty drive gives
// this machine's path joined with "/".
std::string target_text(std::string_view drive, std::string_view target) {
  return folder_text(drive) + (drive.empty() ? "/" : "\\") + std::string(target);
}

bool make_print_folder(std::string_view drive) {
  if (os::folder_exists(folder_of(drive))) return true;
  if (drive.empty()) {
    // The unlettered root is reached as "\" only from the program's own drive.
    if (os::current_drive()) os::return_to_program_folder();
    os::make_folder(std::string("\\") + kFolder);
  } else {
    os::make_folder(std::string(drive) + kFolder);
  }
  // The folder is looked for again, so the answer rests on what is there and not on what the
  // making call reported.
  return os::folder_exists(folder_of(drive));
}

}  // namespace

std::filesystem::path print_folder() { return folder_of(print_drive()); }

std::string print_drive() {
  auto letter = os::program_drive();
  return letter ? std::string(1, *letter) + ":\\" : std::string();
}

std::string proposed_name(std::string_view name) {
  const std::size_t dot = name.find('.');
  // "sales.rpt" has its dot at 5 and gives "SALES" with three blanks; "a.txt" has it at 1 and
  // gives blanks only.
  if (dot == std::string_view::npos || dot < 2) return std::string(8, ' ');
  std::string stem(name.substr(0, dot));
  // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
  // can hold.
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return db::PADR(stem, 8);
}

bool VALID_FN(std::string_view name) {
  const std::string trimmed = db::TRIM(name);
  if (trimmed.empty()) return false;
  // Blanks at the end are already trimmed, but one inside is refused, as are a dot, a slash and a
  // lower-case letter; FILEPRN's field turns typing into upper case by its "@!" picture.
  for (char c : trimmed) {
    const bool ok = c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (!ok) {
      MSG_BOX(10, 10, settings().MESS_COL, "Use only letters & numbers", 2);
      return false;
    }
  }
  return true;
}

bool FILEPRN(std::string_view name, std::string_view drive) {
  const Settings& s = settings();
  term::ScreenGuard guard(10, 0, 16, term::kCols - 1);
  term::set_cursor_shape(term::CursorShape::Normal);
  term::set_colour(s.RED_COL);
  term::clear(10, 5, 13, 75);
  term::box(10, 5, 13, 75, term::kFrameSingle);

  const FieldColours fc = field_colours(s.GET_COL);
  std::string fname = proposed_name(name);
  for (;;) {
    // The fixed text has 38 characters and the folder at most 21, which together fill the 59
    // columns from 16 to 74, just inside the frame at 75.
    term::say(11, 16,
              db::PADR("PRINT THIS REPORT TO A FILE IN FOLDER " + fit_name(folder_text(drive), 21),
                       74 - 16 + 1));
    const std::string prompt = "Enter filename (.TXT extension will be added)";
    term::say(12, 10, prompt);
    term::EntryForm form;
    form.get(12, 10 + static_cast<int>(prompt.size()) + 1, fname, "@!", 8)
        .colours(fc.enhanced, fc.unselected)
        .valid([&] { return VALID_FN(fname); });
    form.set_escape(true);
    if (form.read() == term::FormExit::Escape) {
      MSG_BOX(13, 22, s.MESS_COL, "Printing to file aborted", 3);
      return false;
    }
    // Past the Esc test fname has been accepted by VALID_FN, so trimming leaves a name of 1 to 8
    // characters.
    const std::string target = db::TRIM(fname) + ".TXT";
    if (YN_BOX(14, 22, s.QUE_COL, "Filename: " + target + "  ok?  (Y/N)", false, 'Y'))
      return COPYFN(name, target, drive);
    // After a no the field starts blank; the proposed name is not offered a second time.
    fname = std::string(8, ' ');
  }
}

bool COPYFN(std::string_view name, std::string_view target, std::string_view drive) {
  const Settings& s = settings();
  // COPYFN can be called without the dialog, so the target is checked here as well; a refused one
  // returns false with no message.
  if (!os::is_plain_name(target)) return false;
  // "C:\VNTRL_P\NAME.TXT" always fits; a path of this machine is cut to its end.
  const std::string shown = fit_name(target_text(drive, target), 29);
  // Stays false when the folder cannot be made, so that case ends in the FAILED message too.
  bool made = false;
  if (make_print_folder(drive)) {
    const std::filesystem::path folder = folder_of(drive);
    const auto existing = os::find_nocase(folder, target);
    if (existing && os::file_exists(*existing)) {
      if (!YN_BOX(14, 7, s.QUE_COL, shown + " already exists. Overwrite it? (Y/N)", false)) {
        MSG_BOX(15, 7, s.MESS_COL, "Printing to file " + shown + " aborted.", 5);
        return false;
      }
    }
    // Writing to the name as found means that an existing "sales.txt" is replaced and no second
    // file appears beside it on a system that tells letter case apart.
    const std::filesystem::path to = existing ? *existing : folder / std::string(target);
    try {
      os::copy_file(report_path(name), to);
      made = os::file_exists(to);
    } catch (const os::OsError&) {
      made = false;
    }
  }
  if (made) {
    GOODTONE();
    MSG_BOX(13, 7, s.MESS_COL, "Printing to file " + shown + " complete.", 5);
  } else {
    MSG_BOX(13, 7, s.MESS_COL, "Printing to file " + shown + " FAILED.", 5);
  }
  return made;
}

}  // namespace tbk::ui

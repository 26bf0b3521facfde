/*
 * Shows a report over the whole screen in a browse on the line table and handles the viewer's
 * function keys. DISPLAY_IT closes the report being written, checks that the file exists and puts
 * the screen back afterwards; LINE_DISP loads the lines and runs the browse. The browse calls
 * LINE_UDF with just a mode and a column, so the report's name, the drive and the browse reach it
 * through active_viewer, which LINE_DISP sets for the length of the run.
 */
#include "ui/report_viewer.h"

#include <array>
#include <filesystem>

#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "ui/line_table.h"
#include "ui/msg_box.h"
#include "ui/print_file.h"
#include "ui/printing.h"
#include "ui/report_file.h"
#include "ui/report_pdf.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::ui {

namespace {

// Made at first use, so a hook can be set whatever the order in which other statics are set up.
DosSetHook& dos_set_hook() {
  static DosSetHook hook;
  return hook;
}

// What the viewer's key function works on while LINE_DISP runs.
struct Viewer {
  std::string name;
  std::string drive;  // for the print-to-file dialog
  term::Browse* browse = nullptr;
};

Viewer*& active_viewer() {
  static Viewer* viewer = nullptr;
  return viewer;
}

void draw_top_rows(std::string_view name) {
  const Settings& s = settings();
  term::say_in(0, 0, db::PADC(viewer_title(name), term::kCols), s.HEAD_COL);
  term::say_in(1, 0, db::PADC(viewer_keys_line(), term::kCols), s.MENU_COL);
}

// The viewer's word for a report file it cannot find or read.
void say_not_found(std::string_view name) {
  MSG_BOX(22, 0, settings().MESS_COL, "Error.   Cannot find file: " + fit_name(name, 40), 5);
}

// F6: the shown report's PDF beside it, and where it went (as a DOS path where a mapped drive
// holds it, as the user knows the folder).
void write_pdf_of(std::string_view name) {
  const Settings& s = settings();
  const std::filesystem::path report = report_path(name);
  try {
    const std::filesystem::path pdf = write_report_pdf(report);
    GOODTONE();
    MSG_BOX(13, 2, s.MESS_COL,
            "PDF written: " + fit_name(os::dos_path_of(pdf).value_or(pdf.string()), 56), 5);
  } catch (const os::OsError& e) {
    // The same exception type covers the report and the PDF, so path and operation tell them
    // apart. A report that cannot be opened or read gets the not-found message; another failure,
    // such as a PDF that cannot be written, shows its own text.
    const bool unread =
        e.path() == report && (e.op() == os::FileOp::Open || e.op() == os::FileOp::Read);
    if (unread)
      say_not_found(name);
    else
      MSG_BOX(13, 2, s.MESS_COL, "PDF not written: " + fit_name(e.what(), 52), 5);
  }
}

}  // namespace

void set_dos_set_hook(DosSetHook hook) { dos_set_hook() = std::move(hook); }

std::string viewer_title(std::string_view name) {
  return "Report File: " + std::string(name) + "      F7 Prints to file" + "            Esc exits";
}

std::string viewer_keys_line() {
  const std::string device = GET_DEV();
  // Without the print program the marker has no effect, so F9 is not offered, just as LINE_UDF
  // does not switch then. F8 is named in the two cases where DOS printing is the choice.
  if (!winprint_present())
    return "F10  DOS prints to device " + device + "       (F8 selects device).";
  if (windos_marker())
    return "F10 prints to Windows Printer.     F9 sets to DOS print to device " + device;
  return "F10 DOS prints to device " + device + " (F8 sets device).    F9 sets to Windows Printer";
}

void DISPLAY_IT(std::string_view name) {
  const term::SavedArea screen = term::save_screen();
  const std::string colour = term::set_colour(settings().REPORT_COL);
  // Writes out the text still pending, without which the end of a report just made would be
  // missing from the view.
  close_report();
  // A name that is not plain is treated as a missing file here, before LINE_DISP could pass it to
  // report_path, which throws.
  const auto path =
      os::is_plain_name(name) ? os::find_nocase(os::program_folder(), name) : std::nullopt;
  if (path && os::file_exists(*path))
    LINE_DISP(name);
  else
    say_not_found(name);
  term::restore_screen(screen);
  term::set_colour(colour);
}

void LINE_DISP(std::string_view name) {
  const std::string colour = term::colour();
  Viewer viewer{std::string(name), {}};
  // Drive C gives "C:\"; with no current drive the text stays empty.
  if (auto letter = os::current_drive()) viewer.drive = std::string(1, *letter) + ":\\";
  BUSY_MESS();

  LineTable lines;
  lines.add_file(report_path(name));

  term::clear_keys();
  // The highlight starts on the third line, below the empty first line and the title.
  const std::array<int, 2> down{term::key::Down, term::key::Down};
  // Must come after clear_keys, which would throw these two away as well.
  term::insert_keys_front(down);

  term::set_colour(settings().REPORT_COL);
  term::Browse browse(lines.table(), 0, 0, term::kRows - 1, term::kCols - 1);
  browse.add_field("LINE");
  browse.set_key_function(LINE_UDF);
  viewer.browse = &browse;

  // Kept so that a viewer started from within another gives the outer one its pointer back.
  Viewer* outer = active_viewer();
  active_viewer() = &viewer;
  try {
    browse.run();
  } catch (...) {
    // The viewer and the browse are locals, so the pointer must be put back on this way out too,
    // or it would point at objects that are gone.
    active_viewer() = outer;
    term::set_colour(colour);
    throw;
  }
  active_viewer() = outer;
  term::set_colour(colour);
}

term::BrowseAnswer LINE_UDF(term::BrowseMode mode, int /*column*/) {
  Viewer* viewer = active_viewer();
  // Outside LINE_DISP there is no report to work on, so the browse is told to end.
  if (!viewer) return term::BrowseAnswer::End;
  term::BrowseAnswer answer = term::BrowseAnswer::Continue;
  if (mode == term::BrowseMode::Key) {
    // Looked up at every key, because F9 changes the marker while the viewer is running.
    const bool winprint = winprint_present();
    const bool dos = !(winprint && windos_marker());
    switch (term::lastkey()) {
      case term::key::Esc:
        return term::BrowseAnswer::End;
      case term::key::F6:
        write_pdf_of(viewer->name);
        answer = term::BrowseAnswer::RefreshAll;
        break;
      case term::key::F7:
        FILEPRN(viewer->name, viewer->drive);
        answer = term::BrowseAnswer::RefreshAll;
        break;
      case term::key::F8:
        // Does nothing while Windows printing is chosen or when no hook has been set. The colour
        // is put back because the hook may change it.
        if (dos && dos_set_hook()) {
          const std::string colour = term::colour();
          dos_set_hook()();
          term::set_colour(colour);
        }
        break;
      case term::key::F9:
        if (winprint) {
          toggle_windos_marker();
          GOODTONE();
        }
        answer = term::BrowseAnswer::RefreshAll;
        break;
      case term::key::F10:
        // For DOS printing the lines come from the LINE table that LINE_DISP holds open. The
        // result is not needed, as PRN_IT shows its own messages.
        PRN_IT(viewer->name, dos, winprint);
        // Drops keys typed during the printing, which would otherwise act on the viewer, a second
        // F10 printing again.
        term::clear_keys();
        answer = term::BrowseAnswer::RefreshAll;
        break;
      default:
        break;
    }
  }
  if (answer == term::BrowseAnswer::RefreshAll) {
    // Redrawn here, so that the viewer's own rows go over the browse's headings.
    viewer->browse->refresh_all();
    answer = term::BrowseAnswer::Continue;
  }
  // Drawn on every call except the two that end the browse, not just after a key, so the device
  // and the F9 choice shown are the current ones.
  draw_top_rows(viewer->name);
  return answer;
}

}  // namespace tbk::ui

/*
 * Turns the command line into a one-off action or a run mode, and puts the mode into the shared
 * settings. parse_command_line sorts the first word; one it does not know as an option stays in
 * argument with the action still Run, for run_mode_of to read. apply_run_mode then sets the two
 * flags that the rest of the program tests.
 */
#include "app/run_mode.h"

#include <cstdio>

#include "maint/version.h"
#include "platform/os/file.h"
#include "ui/report_pdf.h"
#include "ui/settings.h"

namespace tbk::app {

RunMode run_mode_of(std::optional<std::string_view> argument) {
  if (!argument) return RunMode::Normal;
  // "/F" is tested first, so "/F/B" runs without the link; anything else browses.
  if (argument->find("/F") != std::string_view::npos ||
      argument->find("/f") != std::string_view::npos)
    return RunMode::NoLink;
  // A mistyped switch such as "/X" ends here too, so an unknown word gives the mode that changes
  // nothing, not a normal run.
  return RunMode::Browse;
}

CommandLine parse_command_line(const std::vector<std::string>& words) {
  CommandLine cl;
  if (words.empty()) return cl;
  const std::string& first = words.front();
  // The options match only in full and in this letter case: "--Help" becomes the argument and so
  // selects browse mode.
  if (first == "--help")
    cl.action = CommandLine::Action::Help;
  else if (first == "--version")
    cl.action = CommandLine::Action::Version;
  else if (first == "--link-log")
    cl.action = CommandLine::Action::LinkLog;
  else if (first == "--pdf") {
    cl.action = CommandLine::Action::Pdf;
    // With no second word argument stays unset, which pdf_command answers with status 2.
    if (words.size() > 1) cl.argument = words[1];
  } else
    cl.argument = first;
  return cl;
}

std::string usage_text() {
  return "Usage: tbk [/F | /B]\n"
         "Vantrel Tollbook, the treasurer's program, run in the club's program folder.\n"
         "\n"
         "  (none)   normal mode: the data link is read at start and written at quit\n"
         "  /F       no data-link mode: entries may be made; run later in normal mode\n"
         "  /B       browse mode: nothing can be changed (any other argument too)\n"
         "  --help     show this text\n"
         "  --version  show the program's version\n"
         "  --link-log show the last 20 imports and exports of the link (LINK.LOG)\n"
         "  --pdf FILE write the PDF of the report FILE (FILE.TXT gives FILE.PDF) and end\n";
}

int pdf_command(const std::optional<std::string>& file) {
  if (!file || file->empty()) {
    std::fputs("tbk: --pdf needs the report file to turn into a PDF\n", stderr);
    return 2;
  }
  try {
    ui::write_report_pdf(*file);
    return 0;
  } catch (const os::OsError& e) {
    std::fprintf(stderr, "tbk: no PDF written: %s\n", e.what());
    return 1;
  }
}

std::string version_text() {
  return std::string("Vantrel Tollbook version ") + maint::kVersionNumber + " (" +
         maint::kVersionDate + ")\n";
}

void apply_run_mode(RunMode mode) {
  auto& s = ui::settings();
  // Both flags are assigned on every call, so Normal clears them and nothing remains of an earlier
  // mode.
  s.LOOK = mode == RunMode::Browse;
  s.KILL_IMPOR = mode == RunMode::NoLink;
}

}  // namespace tbk::app

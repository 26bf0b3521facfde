// Report files: text files in the program folder that every report is written to, line by
// line, and then shown, printed or copied.
//
// A report is written as SET_PRNT(name); report_line(""); report_line(...) ...; FOOTER();
// DISPLAY_IT(name). Every line goes out as CR LF followed by its text, so a report begins with
// an empty line and its last line has no line end. Text is code page 437 bytes as the program
// holds them. Only one report is written at a time.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tbk::ui {

// The file of that name in the program folder (an existing file of any letter case, otherwise
// the name as given). Throws os::InternalError for a name that is not a plain file name (names
// from outside are checked before they come here).
std::filesystem::path report_path(std::string_view name);

// From now on report output goes to the file name in the program folder, created or replaced
// (a spelling in another letter case is replaced too). A report still open is closed first.
// Throws os::OsError when the file cannot be made.
void SET_PRNT(std::string_view name);

// CR LF + text into the open report. Throws os::InternalError when no report is open.
void report_line(std::string_view text);
// Text with no line end (continues the current line).
void report_text(std::string_view text);

// Many reports in a row (a batch of statements): while a ReportBatch is alive, SET_PRNT finds
// another spelling of a report's name in a listing of the program folder taken once, when the
// first batch began, and kept up to date with the reports it makes, instead of reading the
// folder for every report. Batches nest; the listing goes with the last.
class ReportBatch {
 public:
  ReportBatch();
  ~ReportBatch();
  ReportBatch(const ReportBatch&) = delete;
  ReportBatch& operator=(const ReportBatch&) = delete;
};

// Ends report output and closes the file (nothing happens when none is open). Throws
// os::OsError when the rest of the file cannot be written.
void close_report();
bool report_open();

// The footer line: 5 blanks, (48 - length of the club name) blanks, one blank, the club name,
// "   Vantrel TBK " and the version, so the club name ends in the 54th column.
std::string footer_text();
// Writes the footer line into the open report.
void FOOTER();

// Writes the lines of first, then those of second, into output (which may be first: it is
// written only after both are read), each line cut to 80 characters and padded to 80, each
// written as CR LF + line, through the line table LINE. Relative paths are in the program
// folder; a missing input counts as a file with no lines. Returns false, with output as it
// was, when output cannot be written.
bool CONCAT(const std::filesystem::path& first, const std::filesystem::path& second,
            const std::filesystem::path& output);

// Deletes every ".TXT" file of the program folder; returns how many went. Files that cannot
// be deleted stay.
int DEL_TXT();

}  // namespace tbk::ui

// Report files as PDF: the text file a report wrote, its lines set on A4 pages as a printer
// would put them, for e-mail and for printers that take PDF.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/os/file.h"
#include "platform/os/pdf_file.h"

namespace tbk::ui {

// The pages of a report file's bytes (code page 437), as UTF-8 lines. Lines end at LF (a CR
// before it goes too), so a report's empty first line and its footer stay as written; a form
// feed starts a new page (the text before it ends the page, the text after it begins the
// next), and so does a full page of lines_per_page. An end-of-file mark (0x1A) at the very end
// and a form feed ending the file add nothing.
std::vector<os::PdfPage> report_pages(std::string_view bytes, int lines_per_page);

// The PDF beside a text file: the same stem and ".PDF", or ".pdf" when the name is written in
// lower case ("file.txt" gives "file.pdf").
std::filesystem::path pdf_path_of(const std::filesystem::path& text_file);

// Writes the PDF of the text file beside it and returns its path. Throws os::OsError when the
// text file cannot be read, is itself a PDF, the font is missing or the PDF cannot be written;
// nothing is left at the PDF's name then but what was there before.
std::filesystem::path write_report_pdf(const std::filesystem::path& text_file);

// The PDFs of many text files (the mail-merge run's statements), each beside its file: built
// on all the machine's cores, written one at a time in order. Stops at the first that fails.
struct ReportPdfs {
  std::vector<std::filesystem::path> written;  // the PDFs made, in the order of the files
  std::optional<os::OsError> error;            // why the next one was not
};
ReportPdfs write_report_pdfs(const std::vector<std::filesystem::path>& text_files);

}  // namespace tbk::ui

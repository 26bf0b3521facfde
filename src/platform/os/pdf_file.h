// PDF files of plain text: pages of lines set in a monospaced font on A4, as a printout of an
// 80-column text would look. The text stays text in the PDF (selectable and searchable); the
// font is embedded, so the file shows the same everywhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tbk::os {

// DejaVu Sans Mono from the Debian package fonts-dejavu-core. It is loaded from this file, not
// chosen by a font configuration, so every machine sets the same glyphs at the same pitch.
inline constexpr const char* kPdfFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The lines an A4 page holds at the size that fits 80 columns across the page.
int pdf_lines_per_page();

// One page: its lines, UTF-8 text, from the top.
using PdfPage = std::vector<std::string>;

// The PDF's bytes: one A4 portrait page per page given (one empty page for none), lines longer
// than 80 characters run into the right margin. Throws OsError when the font cannot be loaded.
// The font is loaded once and kept for the next PDFs; several threads may build PDFs at once.
std::string pdf_bytes(const std::vector<PdfPage>& pages,
                      const std::filesystem::path& font = kPdfFont);

// Writes the PDF of the pages to path (replacing it): built in memory, then written aside and
// renamed into place, so a failure leaves no half PDF. Throws OsError when the font cannot be
// loaded (nothing written) or the file cannot be written.
void write_pdf(const std::vector<PdfPage>& pages, const std::filesystem::path& path,
               const std::filesystem::path& font = kPdfFont);

}  // namespace tbk::os

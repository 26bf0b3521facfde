// Reading a PDF's text back with an independent reader, poppler's pdftotext (poppler-utils):
// each page's lines at the fixed pitch of the monospaced font, so columns stay columns.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace tbk::testing {

using TextPages = std::vector<std::vector<std::string>>;

inline bool have_pdftotext() {
  return run_command("command -v pdftotext >/dev/null 2>&1").status == 0;
}

// Pages as they compare: lines without trailing blanks, a page's leading and trailing empty
// lines dropped (a reader cannot see them), a run of empty lines as one (a reader guesses how
// many from the gap, and not always right), and the indent every line shares taken off (the
// page margin in a PDF).
inline TextPages comparable(TextPages pages) {
  std::size_t indent = std::string::npos;
  for (auto& page : pages) {
    for (std::string& line : page) {
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
    }
    page.erase(std::unique(page.begin(), page.end(),
                           [](const std::string& a, const std::string& b) {
                             return a.empty() && b.empty();
                           }),
               page.end());
    while (!page.empty() && page.back().empty()) page.pop_back();
    page.erase(page.begin(), std::find_if(page.begin(), page.end(),
                                          [](const std::string& l) { return !l.empty(); }));
  }
  if (indent != std::string::npos)
    for (auto& page : pages)
      for (std::string& line : page)
        if (!line.empty()) line.erase(0, indent);
  return pages;
}

// The text of each page of the PDF (UTF-8), comparable as above; nullopt when it cannot be
// read. DejaVu Sans Mono at 9.5 points advances 5.72 points a character.
inline std::optional<TextPages> pdf_pages(const std::filesystem::path& pdf) {
  const CommandResult r =
      run_command("pdftotext -fixed 5.72 -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null");
  if (r.status != 0) return std::nullopt;
  TextPages pages(1);
  std::size_t start = 0;
  while (start < r.out.size()) {
    std::size_t nl = r.out.find('\n', start);
    if (nl == std::string::npos) nl = r.out.size();
    std::string line = r.out.substr(start, nl - start);
    start = nl + 1;
    // A form feed ends each page, at the start of the next page's first line.
    while (!line.empty() && line.front() == '\f') {
      pages.emplace_back();
      line.erase(0, 1);
    }
    pages.back().push_back(line);
  }
  while (pages.size() > 1 && std::all_of(pages.back().begin(), pages.back().end(),
                                         [](const std::string& l) { return l.empty(); }))
    pages.pop_back();
  return comparable(pages);
}

}  // namespace tbk::testing

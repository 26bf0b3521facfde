#include "ui/report_pdf.h"

#include <algorithm>
#include <string>

#include "platform/db/xbase.h"
#include "platform/os/file.h"
#include "platform/term/cp437.h"

namespace tbk::ui {

namespace {

constexpr char kFormFeed = '\f';
constexpr char kEndOfFile = '\x1A';

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// True when the letters of text are all lower case (and there is one).
bool lower_case(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_lower) &&
         std::none_of(text.begin(), text.end(), is_upper);
}

bool has_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return is_lower(c) || is_upper(c); });
}

}  // namespace

std::vector<os::PdfPage> report_pages(std::string_view bytes, int lines_per_page) {
  if (bytes.ends_with(kEndOfFile)) bytes.remove_suffix(1);
  std::vector<os::PdfPage> pages;
  os::PdfPage page;
  auto new_page = [&] {
    pages.push_back(std::move(page));
    page.clear();
  };
  auto add = [&](std::string_view line) {
    if (static_cast<int>(page.size()) >= lines_per_page) new_page();
    page.push_back(term::cp437_to_utf8(line));
  };
  std::size_t start = 0;
  while (true) {
    const std::size_t end = bytes.find('\n', start);
    std::string_view line = bytes.substr(start, end == std::string_view::npos ? end : end - start);
    if (line.ends_with('\r') && end != std::string_view::npos) line.remove_suffix(1);
    if (line.find(kFormFeed) == std::string_view::npos) {
      add(line);
    } else {
      // Only the text around the form feeds makes lines; the feed itself is the page's end.
      std::size_t from = 0;
      for (std::size_t ff = line.find(kFormFeed); ff != std::string_view::npos;
           from = ff + 1, ff = line.find(kFormFeed, from)) {
        if (ff > from) add(line.substr(from, ff - from));
        new_page();
      }
      if (from < line.size()) add(line.substr(from));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (!page.empty() || pages.empty()) pages.push_back(std::move(page));
  return pages;
}

std::filesystem::path pdf_path_of(const std::filesystem::path& text_file) {
  const std::string ext = text_file.extension().string();
  const std::string stem = text_file.stem().string();
  const std::string_view judged = has_letter(ext) ? std::string_view(ext) : std::string_view(stem);
  std::filesystem::path out = text_file;
  out.replace_filename(stem + (lower_case(judged) ? ".pdf" : ".PDF"));
  return out;
}

std::filesystem::path write_report_pdf(const std::filesystem::path& text_file) {
  const std::filesystem::path pdf = pdf_path_of(text_file);
  if (db::UPPER(text_file.extension().string()) == ".PDF")
    throw os::OsError(os::FileOp::Write, pdf, "the file is a PDF already");
  const std::string bytes = os::read_file(text_file);
  os::write_pdf(report_pages(bytes, os::pdf_lines_per_page()), pdf);
  return pdf;
}

}  // namespace tbk::ui

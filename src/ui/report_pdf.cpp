/*
 * Splits report text into pages of UTF-8 lines and writes them as a PDF beside the text file.
 * write_report_pdf takes one file through naming, reading, splitting and writing, and lets errors
 * out. write_report_pdfs works in blocks of three stages: read and split in order, build the PDF
 * bytes on several threads, write in order. It keeps an OsError in its result, so that the files
 * before the failed one still get their PDFs.
 */
#include "ui/report_pdf.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "platform/db/xbase.h"
#include "platform/os/file.h"
#include "platform/term/cp437.h"

namespace tbk::ui {

namespace {

constexpr char kFormFeed = '\f';
constexpr char kEndOfFile = '\x1A';

// A plain range test does not depend on the locale, and takes bytes above 127, which as negative
// chars may not be passed to std::islower.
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
    // A moved-from page has no promised content, so it is emptied before lines are added again.
    page.clear();
  };
  auto add = [&](std::string_view line) {
    // The page is ended when a further line arrives, not when it fills up. With 60 lines to a
    // page, 60 lines make one page and 61 make two, with no blank page after a full one.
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
      // "AB\fCD" adds "AB", ends the page and leaves "CD" for the next. Two feeds in a row end two
      // pages, the second with no lines.
      for (std::size_t ff = line.find(kFormFeed); ff != std::string_view::npos;
           from = ff + 1, ff = line.find(kFormFeed, from)) {
        if (ff > from) add(line.substr(from, ff - from));
        new_page();
      }
      if (from < line.size()) add(line.substr(from));
    }
    // Tested after the line is added, so the text behind the last LF counts as a line even when
    // empty: "A\n" gives "A" and "".
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (!page.empty() || pages.empty()) pages.push_back(std::move(page));
  return pages;
}

std::filesystem::path pdf_path_of(const std::filesystem::path& text_file) {
  const std::string ext = text_file.extension().string();
  const std::string stem = text_file.stem().string();
  // The extension decides if it has a letter: "Report.txt" gives "Report.pdf". Otherwise the stem
  // does: "stmt.001" gives "stmt.pdf", "STMT.001" gives "STMT.PDF".
  const std::string_view judged = has_letter(ext) ? std::string_view(ext) : std::string_view(stem);
  std::filesystem::path out = text_file;
  out.replace_filename(stem + (lower_case(judged) ? ".pdf" : ".PDF"));
  return out;
}

namespace {

std::filesystem::path checked_pdf_path(const std::filesystem::path& text_file) {
  std::filesystem::path pdf = pdf_path_of(text_file);
  // Without this test "a.pdf" would be its own output name and be overwritten.
  if (db::UPPER(text_file.extension().string()) == ".PDF")
    throw os::OsError(os::FileOp::Write, pdf, "the file is a PDF already");
  return pdf;
}

}  // namespace

std::filesystem::path write_report_pdf(const std::filesystem::path& text_file) {
  std::filesystem::path pdf = checked_pdf_path(text_file);
  const std::string bytes = os::read_file(text_file);
  os::write_pdf(report_pages(bytes, os::pdf_lines_per_page()), pdf);
  return pdf;
}

ReportPdfs write_report_pdfs(const std::vector<std::filesystem::path>& text_files) {
  ReportPdfs out;
  // hardware_concurrency may return 0 when the number is not known. That would make the block size
  // 0, and the loop below would not move on.
  const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
  // Files are read and PDFs written here, in order (the file layer is not shared between
  // threads); only the building of each PDF, most of the work, goes to the workers. A block at
  // a time keeps what is held in memory small.
  const std::size_t block = 16 * workers;
  for (std::size_t first = 0; first < text_files.size(); first += block) {
    const std::size_t n = std::min(block, text_files.size() - first);
    struct Job {
      std::filesystem::path pdf;
      std::vector<os::PdfPage> pages;
      std::string bytes;
      std::exception_ptr failed;
    };
    std::vector<Job> jobs(n);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      try {
        jobs[i].pdf = checked_pdf_path(text_files[first + i]);
        jobs[i].pages =
            report_pages(os::read_file(text_files[first + i]), os::pdf_lines_per_page());
      } catch (const os::OsError& e) {
        // The files before it still get their PDFs.
        out.error = e;
        // Also ends this loop, as the next i is past the new size. If file 3 fails, jobs 0 to 2
        // are still built and written, and the function returns after them.
        jobs.resize(i);
      }
    }
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
      // The atomic counter gives each index to one thread, which writes to that job alone, and the
      // vector is not resized while threads run, so no lock is needed.
      for (std::size_t i = next++; i < jobs.size(); i = next++) {
        try {
          jobs[i].bytes = os::pdf_bytes(jobs[i].pages);
        } catch (...) {
          // An exception leaving a thread's function would end the program, so it is kept and
          // thrown again on the calling thread.
          jobs[i].failed = std::current_exception();
        }
      }
    };
    {
      std::vector<std::jthread> threads;
      // Counts from 1 because the calling thread does a share too; the threads are joined at the
      // end of this scope, before the bytes are read.
      for (std::size_t t = 1; t < std::min(workers, jobs.size()); ++t) threads.emplace_back(work);
      work();
    }
    for (Job& job : jobs) {
      try {
        if (job.failed) std::rethrow_exception(job.failed);
        os::write_file_atomic(job.pdf, job.bytes, os::Flush::No);
      } catch (const os::OsError& e) {
        // May replace an error from the reading stage, which is right, since this file comes
        // before the one that could not be read.
        out.error = e;
        return out;
      }
      out.written.push_back(job.pdf);
    }
    if (out.error) return out;
  }
  return out;
}

}  // namespace tbk::ui

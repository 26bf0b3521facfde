/*
 * Writes reports through one buffered output shared by the whole program, and also joins and
 * deletes report files. SET_PRNT opens the file, report_line and report_text add to a pending
 * buffer, and close_report writes what is left. Text still pending is not in the file, so a reader
 * must have the report closed first. The output and the batch listing are plain statics with no
 * lock, so these calls belong on one thread.
 */
#include "ui/report_file.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/db/xbase.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "ui/line_table.h"
#include "ui/settings.h"

namespace tbk::ui {

namespace {

// Lines are gathered and written in blocks; a report of thousands of lines is one write or
// a few.
constexpr std::size_t kFlushAt = 64 * 1024;

// The file is set exactly while a report is open. The count of bytes written is also the offset of
// the next write.
struct ReportOutput {
  std::optional<os::File> file;
  std::uint64_t written = 0;
  std::string pending;
};

ReportOutput& output() {
  static ReportOutput out;
  return out;
}

// The program folder's files by their names in upper case, while a ReportBatch is alive.
struct BatchListing {
  int depth = 0;
  // Upper-case name to the spelling on disk, so a lookup ignores letter case.
  std::unordered_map<std::string, std::string> names;
};

BatchListing& batch_listing() {
  static BatchListing listing;
  return listing;
}

void flush() {
  ReportOutput& out = output();
  if (!out.file || out.pending.empty()) return;
  out.file->write_at(out.written, out.pending);
  // Moved on only after write_at has returned; if it throws, offset and pending text still match.
  out.written += out.pending.size();
  out.pending.clear();
}

void add(std::string_view bytes) {
  ReportOutput& out = output();
  if (!out.file) throw os::InternalError("report output written with no report open");
  out.pending.append(bytes);
  // Tested after the append, so a block can run over the limit: 65,530 bytes pending plus an
  // 82-byte line go out as one write of 65,612.
  if (out.pending.size() >= kFlushAt) flush();
}

std::filesystem::path in_program_folder(const std::filesystem::path& p) {
  if (p.is_absolute()) return p;
  const std::string name = p.string();
  if (os::is_plain_name(name)) return report_path(name);
  return os::program_folder() / p;
}

}  // namespace

std::filesystem::path report_path(std::string_view name) {
  if (!os::is_plain_name(name))
    throw os::InternalError("not a report file name: " + std::string(name));
  if (auto found = os::find_nocase(os::program_folder(), name)) return *found;
  return os::program_folder() / std::string(name);
}

ReportBatch::ReportBatch() {
  BatchListing& b = batch_listing();
  // Only the outermost batch reads the folder; inner ones share its listing.
  if (b.depth++ > 0) return;
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), "*"))
    b.names.emplace(db::UPPER(e.name), e.name);
}

ReportBatch::~ReportBatch() {
  BatchListing& b = batch_listing();
  if (--b.depth == 0) b.names.clear();
}

void SET_PRNT(std::string_view name) {
  close_report();
  const std::filesystem::path wanted = os::program_folder() / std::string(name);
  if (BatchListing& b = batch_listing(); b.depth > 0) {
    if (!os::is_plain_name(name))
      throw os::InternalError("not a report file name: " + std::string(name));
    // A name not yet listed gets an empty entry here, which means that no file is known. With
    // "Stmt.txt" listed, a report "STMT.TXT" deletes the old file and then takes over the entry.
    std::string& spelled = b.names[db::UPPER(name)];
    if (!spelled.empty() && spelled != name) os::erase_file(os::program_folder() / spelled);
    spelled = name;
  } else {
    const std::filesystem::path existing = report_path(name);
    // Without this, a file system that tells letter case apart would keep both spellings, and a
    // later search could find the old report.
    if (existing != wanted) os::erase_file(existing);
  }
  ReportOutput& out = output();
  out.file = os::File::open(wanted, os::File::Mode::Create);
  out.written = 0;
  out.pending.clear();
}

void report_line(std::string_view text) {
  add("\r\n");
  add(text);
}

void report_text(std::string_view text) { add(text); }

void close_report() {
  ReportOutput& out = output();
  if (!out.file) return;
  try {
    flush();
  } catch (...) {
    // The file and its text are dropped before the error goes on, so the next SET_PRNT does not
    // stumble over the same failed report.
    out.file.reset();
    out.pending.clear();
    throw;
  }
  out.file->close();
  out.file.reset();
}

bool report_open() { return output().file.has_value(); }

std::string footer_text() {
  const Settings& s = settings();
  // A club name of 20 characters gets 28 blanks, and 5 + 28 + 1 + 20 = 54. A name over 48 gets
  // none and pushes the line to the right.
  const int pad = std::max(0, 48 - static_cast<int>(s.CLUB_NAME.size()));
  return std::string(5, ' ') + std::string(static_cast<std::size_t>(pad), ' ') + " " + s.CLUB_NAME +
         "   Vantrel TBK " + s.VER_NUMB;
}

void FOOTER() { report_line(footer_text()); }

bool CONCAT(const std::filesystem::path& first, const std::filesystem::path& second,
            const std::filesystem::path& output_file) {
  const std::filesystem::path out_path = in_program_folder(output_file);
  std::string text;
  {
    LineTable lines;
    lines.add_file(in_program_folder(first));
    lines.add_file(in_program_folder(second));
    text = line_records_text(lines.table());
  }
  try {
    // Whole or not at all: the output is often one of the inputs.
    os::write_file_atomic(out_path, text);
  } catch (const os::OsError&) {
    // Only a failed write gives false; an exception from reading the inputs goes on to the caller.
    return false;
  }
  return true;
}

int DEL_TXT() {
  int deleted = 0;
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), "*.TXT")) {
    try {
      if (os::erase_file(os::program_folder() / e.name)) ++deleted;
    } catch (const os::OsError&) {
      // A file that will not go stays listed; the rest are still deleted.
    }
  }
  return deleted;
}

}  // namespace tbk::ui

/*
 * Turns member names into memo file names, reads, writes and erases those files in the program
 * folder, and finds which members of PILOTS have one. The names made by MEMO_TL and MEMO_LT are
 * what the file functions take. Reading, erasing and the existence test share one look-up,
 * memo_path, so they agree on which file is meant. The two walks of PILOTS instead list the folder
 * up front into a set of upper-cased names and test members' file names against that.
 */
#include "link/memos.h"

#include <algorithm>
#include <set>

#include "accounts/tables.h"
#include "link/link_files.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/xbase.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/cp437.h"
#include "platform/term/memo_editor.h"
#include "ui/busy.h"
#include "ui/text_helpers.h"

namespace tbk::link {

namespace {

constexpr std::string_view kMargin = "     ";
constexpr int kViewWidth = 75;  // the viewer's 80 columns less the margin

// The name with every character a DOS name cannot hold made "_". The first comma stays: it
// parts surname from forenames.
std::string dos_safe(std::string_view name) {
  std::string out(name);
  bool comma_seen = false;
  for (char& c : out) {
    // Taken as unsigned because a CP437 letter above 0x7F would be negative in a signed char and
    // pass for a control byte.
    const auto b = static_cast<unsigned char>(c);
    if (c == ',') {
      // Tested before the flag is set, so A,B,C becomes A,B_C.
      if (comma_seen) c = '_';
      comma_seen = true;
    } else if (b < 0x20 || b == 0x7F ||
               std::string_view("/\\.*?:<>|+=;[]\"").find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  return out;
}

std::string memo_file(std::string_view name, std::string_view extension) {
  std::string twisted = ui::TWIST(dos_safe(name));
  std::replace(twisted.begin(), twisted.end(), ' ', '_');
  const std::size_t n = twisted.size();
  // The length test keeps n - 4 from wrapping below zero. Short names repeat characters: a twisted
  // name of ABCDE gives BCDEABCD, and one of AB gives ABAB.
  const std::string stem = twisted.substr(n > 4 ? n - 4 : 0) + twisted.substr(0, 4);
  // Converted only after the cut: in CP437 a letter is one byte, while cutting UTF-8 could split
  // one.
  return term::cp437_to_utf8(stem) + std::string(extension);
}

std::optional<fs::path> memo_path(std::string_view file) {
  return find_file(os::program_folder(), file);
}

// The upper-cased names of the program folder's files matching pattern.
std::set<std::string> files_here(std::string_view pattern) {
  std::set<std::string> out;
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), pattern))
    out.insert(db::UPPER(e.name));
  return out;
}

bool has(const std::set<std::string>& files, const std::string& file) {
  // Must fold case the same way as files_here, or names on disk in lower case would be missed.
  return files.count(db::UPPER(file)) > 0;
}

// The lines of a text: CR LF, LF, a lone CR and the soft line end 0x8D LF each end one.
std::vector<std::string> memo_lines(std::string_view text) {
  // Starts with one empty line so that back() is valid; a text ending in CR LF therefore yields a
  // last empty line.
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool lf_next = i + 1 < text.size() && text[i + 1] == '\n';
    if ((c == '\r' || c == '\x8D') && lf_next) {
      // Steps over the LF, which would otherwise end a second line.
      ++i;
      out.emplace_back();
    } else if (c == '\r' || c == '\n') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

}  // namespace

std::string MEMO_TL(std::string_view name) { return memo_file(name, ".MTL"); }

std::string MEMO_LT(std::string_view name) { return memo_file(name, ".MLT"); }

std::optional<std::string> read_memo(std::string_view file) {
  auto path = memo_path(file);
  if (!path) return std::nullopt;
  try {
    const os::File f = os::File::open(*path, os::File::Mode::Read);
    std::string text(kMemoLimit, '\0');
    // Cuts the buffer to the bytes really read, so its zero filling never reaches the caller.
    text.resize(f.read_at(0, text.data(), text.size()));
    if (auto eof = text.find(os::kEndOfFile); eof != std::string::npos) text.resize(eof);
    return text;
  } catch (const os::OsError&) {
    return std::nullopt;
  }
}

void write_memo(std::string_view file, std::string_view text) {
  os::write_text_file(target_in(os::program_folder(), file), text);
}

bool erase_memo(std::string_view file) {
  auto path = memo_path(file);
  return path && os::erase_file(*path);
}

bool memo_exists(std::string_view file) { return memo_path(file).has_value(); }

std::vector<std::string> inbox_files() {
  std::vector<std::string> out;
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), "*.MLT"))
    if (os::is_plain_name(e.name)) out.push_back(e.name);
  return out;
}

bool is_blank_memo(std::string_view text) {
  // A soft line end's 0x8D is not among the characters skipped here, so the text is unwrapped
  // first.
  return term::unwrap_memo(text).find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string memo_view_text(std::string_view text) {
  std::string out = std::string(kMargin) + "\r\n" + std::string(kMargin) + "\r\n";
  for (const std::string& line : memo_lines(text))
    for (const std::string& part : term::wrap_memo(line, kViewWidth))
      out += std::string(kMargin) + part + "\r\n";
  return out;
}

PendingMemos pending_memos() {
  db::AreaGuard area;
  // Listed once before the walk, so testing a member costs a set look-up and not a search of the
  // folder.
  const std::set<std::string> outbox = files_here("*.MTL"), inbox = files_here("*.MLT");
  db::Table& p = accounts::pilots();
  const db::Index& order = accounts::name_index(p, accounts::kPilotsOrder);
  const int field = p.field_index("NAME");
  const int n = static_cast<int>(order.size());
  ui::BUSY_BAR(ui::BUSY_OPEN, n);
  PendingMemos out;
  std::string last;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t r = order.recno_at(static_cast<std::size_t>(i));
    if (!p.visible(r)) continue;
    const std::string name = accounts::name15(p.rec_at(r).raw(field));
    // Comparing with the previous name alone is enough because the walk follows the name index,
    // which puts equal names together.
    if (name == last) continue;  // a member listed twice is shown once
    last = name;
    // Different names can match one file: BLOGGS,FRED and HOGGS,FREDA are both listed when
    // OGGSFRED.MTL is there.
    if (has(outbox, MEMO_TL(name))) out.outbox.push_back(name);
    if (has(inbox, MEMO_LT(name))) out.inbox.push_back(name);
    ui::BUSY_BAR(ui::BUSY_SHOW, i + 1);
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return out;
}

bool MEM_FROMLO() {
  const std::set<std::string> inbox = files_here("*.MLT");
  // Without inbox files the answer is known before PILOTS is opened or a progress bar shown.
  if (inbox.empty()) return false;
  db::Table& p = accounts::pilots();
  const int field = p.field_index("NAME");
  const int n = static_cast<int>(p.reccount());
  ui::BUSY_BAR(ui::BUSY_OPEN, n);
  bool found = false;
  // Record order will do, since only whether a match exists matters. An inbox file that fits no
  // visible member leaves the result false.
  for (std::uint32_t r = 1; r <= p.reccount() && !found; ++r) {
    if (p.visible(r)) found = has(inbox, MEMO_LT(p.rec_at(r).raw(field)));
    ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(r));
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return found;
}

}  // namespace tbk::link

/*
 * Writes one tab-separated line for each link step to the journal in the program folder and reads
 * the last lines back. The import and export fill a LinkStep as they go, with count_ledger giving
 * the ledger figures and failure_outcome the text for an exception, and hand it to note_link_step.
 * journal_line does the formatting and journal_tail relies on its closing line end.
 */
#include "link/journal.h"

#include <fmt/format.h>

#include <algorithm>

#include "accounts/ledger.h"
#include "link/link_folder.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"

namespace tbk::link {

namespace {

// Tabs and line ends would split a line or a field.
std::string one_field(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

std::string counts_text(const char* side, const std::optional<LedgerCounts>& c) {
  if (!c) return std::string(side) + " -";
  std::string t = fmt::format("{} L={} A={} D={}", side, c->L, c->A, c->D);
  if (c->other) t += fmt::format(" other={}", c->other);
  return t + " balance=" + c->balance.str();
}

// The name of the file a fault concerns, as the link names it (a temporary copy by its target).
std::string file_of(const std::filesystem::path& p) {
  std::string name = p.filename().string();
  // ACC.DBF.$$$ is reported as ACC.DBF.
  if (name.size() > 4 && name.ends_with(".$$$")) name.resize(name.size() - 4);
  return name;
}

}  // namespace

LedgerCounts count_ledger(const db::Table& t) {
  LedgerCounts c;
  const accounts::AccFields f(t);
  for (std::uint32_t i = 1; i <= t.reccount(); ++i) {
    const db::Rec r = t.rec_at(i);
    if (r.deleted()) continue;
    // A ledger without an ENTRY_ID field has its entries counted as A, so they still enter the
    // balance.
    const std::string_view id = f.ENTRY_ID >= 0 ? r.raw(f.ENTRY_ID) : std::string_view("A");
    if (id == "L")
      ++c.L;
    else if (id == "A")
      ++c.A;
    else if (id == "D")
      ++c.D;
    else
      ++c.other;
    // Archived entries are counted but stay out of the balance: an L credit of 100, an A debit of
    // 30 and a D credit of 50 give 70.
    if (id == "L" || id == "A")
      c.balance += accounts::money_of(r, f.CREDIT) - accounts::money_of(r, f.DEBIT);
  }
  return c;
}

std::string journal_line(const LinkStep& step, const os::LocalTime& when) {
  std::string files;
  for (const auto& [name, size] : step.files)
    files += (files.empty() ? "" : " ") + name + "=" + std::to_string(size);
  // An empty medium or file list becomes "-", so the later fields keep their positions in the
  // line.
  const std::string parts[] = {
      fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", when.date.year, when.date.month,
                  when.date.day, when.hour, when.minute, when.second),
      step.kind,
      step.medium.empty() ? "-" : step.medium,
      files.empty() ? "-" : files,
      counts_text("ours", step.ours),
      counts_text("theirs", step.theirs),
      step.outcome};
  std::string line;
  for (const std::string& p : parts) line += (line.empty() ? "" : "\t") + one_field(p);
  return line + "\n";
}

// EXPORT and SI1 call this inside a catch block just before they rethrow, so a journal that cannot
// be written must not hide the failure being reported.
void note_link_step(const LinkStep& step) noexcept {
  try {
    os::append_file(os::program_folder() / kJournalName, journal_line(step, os::now()));
  } catch (...) {
    // The journal only tells; the link never waits on it.
  }
}

std::vector<std::string> journal_tail(std::size_t n) {
  const auto path = os::find_nocase(os::program_folder(), kJournalName);
  if (!path || n == 0) return {};
  os::File f = os::File::open_plain(*path);
  const std::uint64_t size = f.size();
  // From the end, a block at a time, until n line ends are in hand (the journal only grows).
  std::uint64_t from = size;
  std::string text;
  for (std::uint64_t block = 4096;; block *= 2) {
    from = size > block ? size - block : 0;
    text.assign(static_cast<std::size_t>(size - from), '\0');
    text.resize(f.read_at(from, text.data(), text.size()));
    // More than n line ends are needed because the first piece is dropped below. For n = 3, four
    // line ends leave three whole lines after the cut. If 4096 bytes hold too few, the last 8192
    // are read afresh, and so on up to the whole file.
    if (from == 0 || static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > n)
      break;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The find cannot fail here: the loop stops with from above 0 only when line ends were counted.
  if (from > 0) start = text.find('\n') + 1;  // the first, partial line is not one
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The last block may hold far more than n lines; the newest n remain, oldest first.
  if (lines.size() > n) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(n));
  return lines;
}

// Must be given a real exception, since rethrowing a null pointer is undefined. The rethrow
// recovers the type, and the handlers with a file to name stand before the general one, which
// would otherwise catch first.
std::string failure_outcome(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const os::OsError& x) {
    if (!x.path().empty()) return "failed at " + file_of(x.path()) + ": " + x.what();
    return std::string("failed: ") + x.what();
  } catch (const db::DbError& x) {
    return "failed at " + file_of(x.path()) + ": " + x.what();
  } catch (const MediumFault& x) {
    return "failed at " + x.file() + ": " + x.detail();
  } catch (const std::exception& x) {
    return std::string("failed: ") + x.what();
  } catch (...) {
    return "failed";
  }
}

}  // namespace tbk::link

// The link journal: LINK.LOG in the program folder, one line for every import and every export,
// so that the treasurer or the club's IT volunteer can answer "what happened at Tuesday's
// link?" without guessing. Appended to, never rewritten; nothing else reads it; a failure to
// write it never stops a link.
//
// A line is UTF-8, tab-separated:
//   2023-08-15 10:30:00  import  /media/stick/VNTRL_T  ACC.DBF=12345 PILOTS.DBF=2048 ...
//   ours L=120 A=3 D=7 balance=-212.40  theirs L=120 A=3 D=0 balance=-212.40  done
// the date and time; import or export; the medium's folder; each file taken or written with
// its size in bytes ("-" for none); the entry counts by state and the sum of the balances of
// the ledger here and of the launch point's copy after the step ("-" when there is none); and
// the outcome: done, nothing new (why), refused: the reason, failed at: the file and the fault.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/table.h"
#include "platform/db/xbase.h"
#include "platform/os/clock.h"

namespace tbk::link {

inline constexpr const char* kJournalName = "LINK.LOG";

// A ledger's entries by state and its balance: credits less debits of its "L" and "A" entries,
// the ones both sides hold (records marked deleted left out; the launch point's own "T"
// entries are counted as other, outside the balance, so the two sides compare).
struct LedgerCounts {
  std::uint32_t L = 0, A = 0, D = 0, other = 0;
  db::Money balance;
};
LedgerCounts count_ledger(const db::Table& ledger);

// One import or export as the journal records it.
struct LinkStep {
  const char* kind = "import";  // or "export"
  std::string medium;           // the link folder on this machine
  std::vector<std::pair<std::string, std::uint64_t>> files;
  std::optional<LedgerCounts> ours, theirs;
  std::string outcome;
};

// The line for a step at a moment (tabs and line ends inside a part become blanks).
std::string journal_line(const LinkStep& step, const os::LocalTime& when);
// Appends the step's line, stamped now, to LINK.LOG in the program folder; never throws.
void note_link_step(const LinkStep& step) noexcept;
// The last n lines of LINK.LOG (fewer when it holds fewer, none when there is none).
std::vector<std::string> journal_tail(std::size_t n);

// "failed at ACC.DBF: cannot write ..." for the exception in flight.
std::string failure_outcome(const std::exception_ptr& e);

}  // namespace tbk::link

// The archive run: every entry of the ledger goes into the next numbered archive, and the new
// period starts with one brought-forward entry ("Balance B/fwd") per account whose balance is
// not zero. Also the start-up reminder and the manual archive that lead to it.
//
// The archived entries are not deleted: they stay in ACC in state "D" (hidden everywhere) until
// the launch point has dropped them and the link import removes them, so no new archive is made
// while any is waiting. The run survives a stop at any moment through its two markers:
// ARCFLAG.DAT (the new archive's name) is written first, then ARCTEMP.DBF (the ledger as it
// was, record for record) before the ledger is touched; both go, ARCTEMP.DBF first, only once
// the archive is on disk. A start that finds the flag puts ARCTEMP.DBF back over ACC.DBF and
// deletes the half-made archive (app/recovery.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/xbase.h"

namespace tbk::accounts {

inline constexpr std::string_view kArchiveFlag = "ARCFLAG.DAT";
inline constexpr std::string_view kArchiveCopy = "ARCTEMP.DBF";

// True when no entry of the ledger is in state "D" or "T" (nothing waits for the link). The
// filter, order and record pointer of ACC are as they were.
bool NONTODEL();

// The archive run for the archive date, into NEXT_FILE(): the steps above, then the name list
// rebuilt. The caller then dates "_LP.LPD" and flushes the tables (archive_now). When the
// record counts do not add up or the archive is missing afterwards, it says "ERROR QUITTING.
// Re-RUN PROGRAM to recover.", closes every table and ends the program by throwing
// os::InternalError, leaving both markers for the next start. A file fault throws os::OsError
// with the markers left the same way.
void APURGE01(db::Date date);

// A name of the ledger with the sum of CREDIT - DEBIT over every one of its records, in units
// of a ten-thousandth of a pound (made in the one pass that marks the entries).
struct ArchivedName {
  std::string name;  // 15 characters
  std::int64_t units = 0;
};

// On ACC: copies it whole to ARCTEMP.DBF, marks every entry "D" and appends the brought-forward
// entries (CLEAN_ONE) in name order. True when the ledger then holds exactly the records it
// had plus those appended (GOODTONE, tables flushed). The account view, ACC's record and the
// selected area are put back.
bool CLEAN_UP(db::Date date);
// The name's balance to carry forward: its sum rounded to pence.
db::Money ARCBAL(const ArchivedName& n);
// Appends the brought-forward entry of a name whose balance is not zero (credit or debit B,
// "Balance B/fwd", "S", "x", state "A", a fresh stamp, dated the archive date). True when an
// entry was made. ACC must be the current table.
bool CLEAN_ONE(const ArchivedName& n, db::Date date);

// APURGE01(date), then "_LP.LPD" dated and every table flushed.
void archive_now(db::Date date);

// The start-up reminder (normal mode): a link is due while entries wait for the launch point;
// otherwise, with an archive period set, AUTOP_01.
void AUTOPURGE();
// Archives when one is due by TIMETOARCH, after the clock check; again with the new date when
// the treasurer corrected the clock.
void AUTOP_01();
// Whether to archive on that date: with "_LP.LPD", when its date plus ARC_DAYS is before the
// date, the treasurer is asked; without it, "_LP.LPD" is written with the date and the answer
// is yes, so the first archive needs no question.
bool TIMETOARCH(db::Date date);

// The manual archive: refused while entries wait for the link; otherwise the questions, then
// archive_now(today) and GOODTONE.
void MANPURGE();

}  // namespace tbk::accounts

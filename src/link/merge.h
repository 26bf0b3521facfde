// The ledger merge: the launch point's copy of the ledger (L_ACC.DBF, taken from the link) into
// the local ledger ACC.
//
// Entry states: "A" made here and not yet back from the launch point, "L" held by both, "D"
// archived here and waiting until the launch point has dropped it. The merge:
//  1. drops every local "L" entry that the launch point lists as "L" (it comes back in 2);
//  2. appends the launch point's "L" entries, except those equal to a local "D" entry: an
//     entry archived here must not come back as a live one while the launch point still
//     lists it;
//  3. turns a local "A" entry that the launch point lists as "A" into "L";
//  4. removes the "D" entries that the launch point no longer holds in any state.
// After the launch point restarted the link (TSTART.ID, the ledger emptied here), the merge
// also takes the launch point's "A" entries, as "A": the treasurer's latest entries, which the
// launch point took but has not turned into its own yet, would otherwise be lost on both sides.
// Same entry in 1 to 3: NAME (trimmed), SECONDS, DATE, DEBIT, CREDIT, DETAILS (trimmed),
// HOW_PAID and CODE; in 4 also D_TAX and C_TAX, with DETAILS as stored. Entries are matched
// through hash sets, so the merge costs one pass over each table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/db/table.h"

namespace tbk::link {

struct MergeReport {
  std::uint32_t replaced = 0;   // local "L" entries dropped in 1
  std::uint32_t added = 0;      // launch-point "L" entries appended in 2
  std::uint32_t held_back = 0;  // launch-point "L" entries equal to a local "D" one
  std::uint32_t confirmed = 0;  // "A" entries that became "L"
  std::uint32_t dropped = 0;    // "D" entries removed
  std::uint32_t restored = 0;   // after a restart, launch-point "A" entries taken back
};

enum class MergeMode { Usual, AfterRestart };

// RESTART.FLG in the program folder marks a restart whose merge has not been done yet: it is
// written before the ledger is emptied and erased once an import has merged and finished.
inline constexpr std::string_view kRestartMark = "RESTART.FLG";
bool restart_marked();
void mark_restart();
void clear_restart();

// Merges L_ACC.DBF of the program folder into ACC (open in its work area), after a restart when
// RESTART.FLG says so. ACC ends with the account view's filter on, at its first entry; the
// selected area is put back. A failure is logged as arising while "merging the launch point's
// ledger".
MergeReport LOOPBAK_AD();
// The same with the launch point's copy read from another file (tests, benchmarks), or from a
// table already open (the image the import checked).
MergeReport merge_ledger(const std::filesystem::path& l_acc, MergeMode mode = MergeMode::Usual);
MergeReport merge_ledger(const db::Table& l_acc, MergeMode mode = MergeMode::Usual);

}  // namespace tbk::link

// The link export at quit: the ledger, every tariff kind changed since the last export with
// the date from which it applies, the outgoing memos, optionally the report files, and last
// F_T.ID, which tells the launch point that new data is waiting.
//
// UPDATE.ID is erased only once every file is on the medium, F_T.ID last; an export that fails
// or is killed half-way leaves it, so the next quit sends the same kinds again. While the medium
// holds no F_L.ID the launch point has not taken the last export, and the kinds in the medium's
// UPDATE.ID are sent again too (a second quit must not drop them).
//
// While an export runs, EXPORT.FLG (the time it began) lies in the program folder. A start that
// finds it knows the medium may hold half an export: it does not take the missing handshake for
// a lost medium, and the quit writes the export again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tbk::link {

// The files an export wrote to the medium, each with its size.
using SentFiles = std::vector<std::pair<std::string, std::uint64_t>>;

inline constexpr std::string_view kExportMark = "EXPORT.FLG";
// True when the last export did not finish (EXPORT.FLG is here).
bool export_cut_short();

// The export at quit: the medium check, then EXP1. When the medium is missing, or a copy to
// it fails, "ERROR  Treasurer's Link NOT updated." is shown and the pending changes stay. Any
// other failure reaches the general error handler, and TBK.ERR says it arose in the "link
// export". The link journal (journal.h) gets one line either way.
void EXPORT();
// Records "A", writes the data files (L_EXP), then _LP.LPD and F_T.ID; erases UPDATE.ID.
// Each file written is added to sent, when given, as soon as it is on the medium.
void EXP1(std::string_view path, SentFiles* sent = nullptr);
// Copies the data files to the link folder of path. The tables are closed while it copies
// and open again, with their main indexes, when it returns.
void L_EXP(std::string_view path, SentFiles* sent = nullptr);

}  // namespace tbk::link

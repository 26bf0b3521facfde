// The stand-in as a strict peer: before it takes over the treasurer's export, every entry it
// holds (its own "L" entries and the "A" entries it had taken) must be in that export, once.
// Entries are the same as the treasurer's merge compares them: name and details trimmed, stamp,
// date, debit, credit, payment and charge codes; their state in the export does not matter
// (the treasurer may have archived one as "D").
#pragma once

#include <string>
#include <vector>

#include "model.h"

namespace tbk::launchpoint {

// One line for each held entry the export lacks or holds more often than the launch point
// ("missing from the export: ..." / "twice in the export: ..."), with its fields.
std::vector<std::string> entries_not_returned(const std::vector<Entry>& held,
                                              const std::vector<Entry>& exported);

}  // namespace tbk::launchpoint

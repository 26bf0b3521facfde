// The list of the report files in the program folder, newest first, from which a report is
// viewed again or deleted.
#pragma once

#include <string>
#include <vector>

#include "platform/os/dir.h"
#include "platform/term/pick_list.h"

namespace tbk::ui {

// The ".TXT" files of the program folder, newest first (by date and time, then name).
std::vector<os::DirEntry> report_files();

// A list entry: date (8), two blanks, time (8), a blank, size (6), two blanks, name, two blanks.
std::string report_entry(const os::DirEntry& file);

// The report list, until Esc: Enter views the report, F9 deletes it, F10 deletes them all.
void VIEW_TXT();

// The list's key function: a bell at either end, Esc abandons, Enter F9 F10 select.
term::PickAnswer VIEW_TXT_U(term::PickMode mode, int current);

}  // namespace tbk::ui

// The tables that come from the link medium, checked from the bytes read there before any may
// replace a local table.
//
// A link table is taken when every field this program reads from it is there with its type,
// and each record reads: its deletion flag is blank or "*", its number fields hold a number,
// blanks or the asterisks of an overflow, its date fields a date or blanks, and its text
// fields fit the widths they have here. Extra fields are ignored, and an older layout (a month
// file without ACV) is taken: its records are written here in this program's layout. An
// overflow (asterisks, or a number too large to be an amount) reads as 0, as xBase reads it; it
// never stops the link, and each one is named so that the treasurer can check it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table.h"

namespace tbk::link {

// A link table ready to be written here.
struct LinkTable {
  std::string bytes;                   // the medium's own bytes, or its records in our layout
  std::unique_ptr<db::Table> image;    // read-only, over bytes
  std::vector<std::string> overflows;  // "ACC.DBF record 12, field DEBIT"
};

// Whether the link exchanges a table of this name (ACC.DBF, PILOTS.DBF, TACHO.DBF, a month
// file Mmmyy.DBF, ...).
bool is_link_table(std::string_view name);

// Checks the bytes read from the medium as the table `name` (one is_link_table knows) and
// gives what is to be written here. Throws MediumFault naming the file and the fault.
LinkTable take_link_table(std::string_view name, std::string bytes);

}  // namespace tbk::link

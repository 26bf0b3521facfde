// The resident tables the account screens work on, reached by alias, and exact name look-ups
// in their name indexes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/table.h"

namespace tbk::accounts {

// The name indexes of the resident tables (ACC.NTX, PILOTS.NTX, ALLN.NTX) and the class
// table's order (L_F.NTX).
inline constexpr std::string_view kAccOrder = "ACC";
inline constexpr std::string_view kPilotsOrder = "PILOTS";
inline constexpr std::string_view kAllnOrder = "ALLN";
inline constexpr std::string_view kLFeeOrder = "L_F";

// Width of a person's name in every table that holds one.
inline constexpr int kNameWidth = 15;

// The resident tables the account screens use; each throws os::InternalError when its table is
// not open (they are open from start-up to quit).
db::Table& acc();
db::Table& pilots();
db::Table& l_fee();
db::Table& allname();
bool is_open(std::string_view alias);

// The table's name index, built on NAME when it has none of that name; the controlling order
// and the record pointer are left as they were.
const db::Index& name_index(db::Table& t, std::string_view index_name);

// Makes the name index the controlling order, building it on NAME when the table has none of
// that name. Does not move the pointer.
void use_name_order(db::Table& t, std::string_view index_name);

// Exact look-up of a name (padded or cut to the full width) in the table's name index, as
// SEEKEXACT does on the selected table. True when found; the record is then current.
bool seek_name(db::Table& t, std::string_view index_name, std::string_view name);

// The record number of the first visible record with exactly this name, in the name index's
// order (the record SEEKEXACT would land on); 0 when there is none. Does not move.
std::uint32_t find_name(db::Table& t, std::string_view index_name, std::string_view name);

// A name as the tables hold it: cut or blank-padded to 15.
std::string name15(std::string_view name);

}  // namespace tbk::accounts

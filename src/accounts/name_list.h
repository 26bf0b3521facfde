// The name list ALLNAME: everybody in the member list and everybody with ledger entries, each
// once, with class name and balance; the pickers browse it. It is derived: SET_ALLNAM empties
// and refills it, nothing else writes it.
#pragma once

#include <string>
#include <string_view>

namespace tbk::accounts {

// "Unknown?": the class of a person not in the member list, or whose code names no class.
inline constexpr std::string_view kUnknownClass = "Unknown?";

// The class name of a person (8 characters): the first class, in class-table order, whose
// CODE is the member's MEMB_CODE, when that class has a name; otherwise "Unknown?".
std::string MEMBER_CLA(std::string_view name);

// Rebuilds ALLNAME from PILOTS and the counted entries of ACC, showing "Busy compiling names
// list" on row 22 while it works. Leaves ALLNAME in name order at its first record; the
// selected area, screen rows 22-24 and the other tables' pointers are as they were.
void SET_ALLNAM();

// The name is in ALLNAME (exact). Does not move.
bool IN_ALLNAME(std::string_view name);

}  // namespace tbk::accounts

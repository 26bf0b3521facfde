// Member categories, read from the member list PILOTS and the class table L_FEE.
//
// A club member is in the member list with the code of a named class of kind 1 (N_TYPE), a
// temporary member the same with kind 2. A non-member is not in the member list at all, or is
// in it with NON_MEMB set (an expired member): accounts outlive membership.
#pragma once

#include <string>
#include <string_view>

namespace tbk::accounts {

// The codes of the named classes of kind 1 (club) / 2 (temporary), in class-table order:
// "AC" and "DB" with the four starting classes.
std::string CLUBSTRING();
std::string TEMPSTRING();
// The codes of the named classes of one kind.
std::string class_codes(int n_type);

bool IS_CLUBMEM(std::string_view name);
bool IS_TEMPMEM(std::string_view name);
// Not in the member list.
bool IS_NOTMEMB(std::string_view name);
// Not in the member list, or in it with NON_MEMB set.
bool IS_NON_MEM(std::string_view name);

}  // namespace tbk::accounts

// The class slots in use, as every list of the class screens shows them: the records of L_FEE
// with a name, in name order (the order of its MEMBER index, byte by byte, equal names by
// record number), whatever filter or order the table has at the moment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::tariff {

// Record numbers of the named classes in name order.
std::vector<std::uint32_t> named_classes();
// The name of a class slot as stored (8 characters).
std::string class_name(std::uint32_t slot);
// Whether a slot other than `except` has this name, ignoring case and outer blanks.
bool class_name_taken(std::string_view name, std::uint32_t except);
// Whether the current class is a temporary class (N_TYPE 2); all others count as club classes.
bool is_temporary();

}  // namespace tbk::tariff

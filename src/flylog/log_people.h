// The people of the working flying log: who flew or paid on the day under review, who was
// charged without paying on the spot, and the class a person last flew under.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::flylog {

// The distinct names among P1, P2 and WHO_PAYS of the complete flights in C_LOG (blanks left
// out), in order of first appearance, each as stored (15 characters).
std::vector<std::string> PAYERS();

// The distinct WHO_PAYS names of the flights in C_LOG with a blank PAID (charged to the
// account), in order of first appearance.
std::vector<std::string> NOT_PAIDS();

// The class of the first flight in C_LOG on which the person was P2, or P1 with a blank P2:
// the current flight is looked at first, then the whole log from the top. nullopt when there
// is none, or when the working log is not open. The log's record pointer does not move. This
// is the flying log's answer to MEMBER_TYP for a person without a member class.
std::optional<std::string> flown_class(std::string_view name);

}  // namespace tbk::flylog

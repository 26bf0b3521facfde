// The flying-logs menu, from the main menu and from a member's account menu.
#pragma once

#include <optional>
#include <string_view>

namespace tbk::flylog {

// "FLYING LOGS?": "Personal" (or "For " + the name, when a member's name is given: that
// member's recent flying) and "Daily Flying Log Browser" (the day review), until Esc.
void FLY_LOGS(std::optional<std::string_view> name = std::nullopt);

}  // namespace tbk::flylog

// The browse-mode guard that every screen asks before it changes data.
#pragma once

namespace tbk::ui {

// True when data may be changed (normal and no-link modes). In browse mode false, after
// "! Program in Browse Mode !" for 2 seconds.
bool OK();
// The same question without the message (the argument's value does not matter).
bool OK(int quiet);

}  // namespace tbk::ui

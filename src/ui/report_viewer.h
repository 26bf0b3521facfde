// The report viewer: a report file shown full screen over the line table LINE, from which it
// is printed (F10), copied to a file (F7), written as a PDF beside it (F6) or its printing
// choice changed (F8 device, F9 DOS or Windows printing).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/term/browse.h"

namespace tbk::ui {

// The DOS device choice that F8 opens. It belongs to the setup screens, which sit above this
// layer, so the program's wiring hands it in (store::DOS_SET). It returns the device chosen
// (or the setting as it was); the choice itself is kept in DOSPRN.PRN. Without a hook F8 does
// nothing.
using DosSetHook = std::function<std::string()>;
void set_dos_set_hook(DosSetHook hook);

// Ends report output, closes the file and shows it with LINE_DISP; a file that is not there
// gives "Error.   Cannot find file: " + name for 5 seconds. Screen and colour are put back.
void DISPLAY_IT(std::string_view name);

// The viewer over the report file name (which must exist), in REPORT_COL until Esc.
void LINE_DISP(std::string_view name);

// The viewer's key function (for the browse that LINE_DISP runs).
term::BrowseAnswer LINE_UDF(term::BrowseMode mode, int column);

// The two lines at the top of the viewer (without centring).
std::string viewer_title(std::string_view name);
std::string viewer_keys_line();

}  // namespace tbk::ui

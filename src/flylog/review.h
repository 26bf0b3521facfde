// The day review: choose a day (GET_REVIEW), look through its flights in a browse list with the
// cursored flight's details below, and reach the day's reports and takings lists from the
// review menu. Nothing here changes a flight.
#pragma once

#include <vector>

#include "platform/term/browse.h"
#include "ui/menu_table.h"

namespace tbk::flylog {

// The review loop: the working date back to today and C_LOG emptied, a day chosen and browsed,
// again until Esc at the day's choice. Screen, colour and work area are put back.
void REVIEW_LOG();

// The review browse's key function and the panel around it (heading rows 0-2, the pointer,
// the cursored flight's details on rows 19-24): P personal flights, S the launch summary,
// Enter, Esc or M the review menu. For the browse that REVIEW_LOG runs.
term::BrowseAnswer REV_UDF(term::BrowseMode mode, int column);

// The review menu: each item runs a report of the day under review; "EXIT" (the last row, no
// action) leaves the browse.
using ReviewAction = void (*)();
using ReviewRow = ui::MenuRow<ReviewAction>;
std::vector<ReviewRow> review_menu();

}  // namespace tbk::flylog

// The date question.
#pragma once

#include <string_view>

#include "platform/db/xbase.h"

namespace tbk::ui {

enum DateRule { DATE_ANY = 0, DATE_NOT_EARLIER = 1, DATE_NOT_LATER = 2 };

// A box over rows row..row+2, columns col..col+len(prompt)+13, the prompt at (row+1, col+2)
// and a dd/mm/yyyy field holding def after it in GET_COL. The field is left only with a date
// the rule accepts (or with Esc when esc_ok, which returns def). The date format in force
// before is put back afterwards.
db::Date DATE_BOX(int row, int col, std::string_view colour, std::string_view prompt, bool esc_ok,
                  db::Date def, int rule);

// The acceptance rule: 0 any date, 1 on or after def, 2 on or before def; a refusal shows
// why for 3 seconds on row `row`, centred across the screen in colour.
bool DATEBOX_UD(int rule, db::Date value, db::Date def, int row, int col, std::string_view colour);

}  // namespace tbk::ui

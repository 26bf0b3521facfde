// Reading an entry form of the tariff screens: every field in GET_COL, the cursor shown while
// the form is read and its shape put back afterwards.
#pragma once

#include "platform/term/entry_form.h"

namespace tbk::tariff {

term::FormExit read_form(term::EntryForm& form);

}  // namespace tbk::tariff

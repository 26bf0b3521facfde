// The colour setup screen: the elements of the COL table in a list beside a sample of every
// element in its present colours.
#pragma once

#include "platform/term/browse.h"

namespace tbk::ui {

// The screen; everything it changes on screen, the colour, cursor and current table come back.
void SET_COLOR();

// Its key function: Enter edits the highlighted element, R resets the scheme, Esc leaves.
term::BrowseAnswer COL_UDF(term::BrowseMode mode, term::Browse& browse);

}  // namespace tbk::ui

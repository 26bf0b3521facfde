/*
 * Picks the two colour pairs an entry field needs out of a whole colour setting.
 */
#include "ui/field_colours.h"

#include <algorithm>

#include "platform/term/console.h"

namespace tbk::ui {

FieldColours field_colours(std::string_view setting) {
  const term::ColourSet set = term::parse_colour(setting, term::console().colours());
  // Four commas separate five pairs, so counting them tells whether a fifth was given.
  const bool has_fifth = std::count(setting.begin(), setting.end(), ',') >= 4;
  return {set.enhanced(), has_fifth ? set.unselected() : set.enhanced()};
}

}  // namespace tbk::ui

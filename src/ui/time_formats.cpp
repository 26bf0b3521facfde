/*
 * Splits minutes into hours and a remainder padded to fixed columns, and turns clock texts back
 * into minutes.
 */
#include "ui/time_formats.h"

#include "platform/db/xbase.h"

namespace tbk::ui {

std::string HM5(int minutes) {
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  std::string r = db::STR(hours, 2) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
  // Blanks the two hour places and the colon together, so the text stays five wide.
  if (hours == 0) r.replace(0, 3, "   ");
  return r;
}

std::string HM7(int minutes) {
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  std::string r = db::STR(hours, 2) + "h " + db::STR(rest, 2) + "m";
  if (hours == 0) r.replace(0, 4, "    ");
  return r;
}

int MINS_24HR(std::string_view clock) {
  const std::string_view h = clock.substr(0, 2);
  // Counting from the end steps over a colon, so both clock forms need no separate case.
  const std::string_view m = clock.size() >= 2 ? clock.substr(clock.size() - 2) : clock;
  return static_cast<int>(db::VAL(h)) * 60 + static_cast<int>(db::VAL(m));
}

}  // namespace tbk::ui

/*
 * Holds the one settings object, built on first use with today's date; a reset assigns over it, so
 * references already taken stay valid.
 */
#include "ui/settings.h"

#include "platform/os/clock.h"

namespace tbk::ui {

namespace {

Settings make_settings() {
  Settings s;
  s.SYS_DATE = today();
  return s;
}

}  // namespace

Settings& settings() {
  static Settings s = make_settings();
  return s;
}

void reset_settings() { settings() = make_settings(); }

db::Date today() {
  const os::CivilDate d = os::today();
  return db::Date::from_ymd(d.year, d.month, d.day);
}

}  // namespace tbk::ui

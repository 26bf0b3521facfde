#include "ui/seek.h"

#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/xbase.h"
#include "platform/os/clock.h"
#include "ui/toolkit_state.h"

namespace tbk::ui {

bool SEEKEXACT(std::string_view key) {
  db::Table& t = db::areas().current();
  const db::Index* ix = t.order();
  // The key width of the controlling index is the key field's width for a plain field key;
  // for any other key it still keeps a short key from matching as a prefix.
  const int width = ix ? ix->key_len() : 0;
  return t.seek(db::PADR(key, width), false);
}

double XECONDS() {
  int& n = toolkit_state().stamp_counter;
  ++n;
  if (n >= 13599) n = 0;
  return os::seconds_of_day() + n;
}

}  // namespace tbk::ui

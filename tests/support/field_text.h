// A fixture's field value given as text, stored as the field's type takes it.
#pragma once

#include <string_view>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::test {

// Stores value into the named field of the current record: a number field takes VAL(value), a
// logical one true for "T" (false otherwise), any other the text as it stands.
inline void put_field_text(db::Table& t, std::string_view field, std::string_view value) {
  const int f = t.field_index(field);
  switch (t.field(f).type) {
    case 'N':
      t.put_num(f, db::VAL(value));
      break;
    case 'L':
      t.put_bool(f, value == "T");
      break;
    default:
      t.put_str(f, value);
  }
}

}  // namespace tbk::test

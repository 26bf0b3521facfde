// The tariff's tables with an aircraft list of the test's own (GLIDERS emptied of its seed
// aircraft), the soaring unit 1 as after a first start, and the aircraft-list screen run as the
// setup menu runs it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "support/field_text.h"
#include "tariff/aircraft_library.h"
#include "tariff_fixture.h"

namespace tbk::test {

class AircraftTest : public TariffTest {
 protected:
  using Fields = std::initializer_list<std::pair<std::string_view, std::string_view>>;

  AircraftTest() {
    gliders().zap();
    parms().put_int("SOAR_BASE", 1);
    parms().commit();
  }

  // Appends an aircraft; fields as text ("T"/"F" for logical ones). Its record number.
  std::uint32_t aircraft(std::string_view reg, std::string_view type, std::string_view desc,
                         Fields fields = {}) {
    db::Table& g = gliders();
    g.append_blank();
    g.put_str("G_NUM", reg);
    g.put_str("G_TYPE", type);
    g.put_str("DESC", desc);
    for (const auto& [field, value] : fields) test::put_field_text(g, field, value);
    g.commit();
    return g.recno();
  }
  // A field of the aircraft with this registration, as stored and trimmed; "?" when there is
  // no such aircraft.
  std::string ac(std::string_view reg, std::string_view field) {
    db::Table& g = gliders();
    for (std::uint32_t r = 1; r <= g.reccount(); ++r)
      if (db::TRIM(g.rec_at(r).get_str("G_NUM")) == reg)
        return db::ALLTRIM(g.rec_at(r).get_str(field));
    return "?";
  }
  std::vector<std::string> registrations() {
    std::vector<std::string> out;
    db::Table& g = gliders();
    for (std::uint32_t r = 1; r <= g.reccount(); ++r)
      out.push_back(db::TRIM(g.rec_at(r).get_str("G_NUM")));
    return out;
  }

  void run(std::string_view script) {
    keys(script);
    tariff::AC_LIB(false, "GLIDER LIST   (ESC exits)", 0);
  }
};

}  // namespace tbk::test

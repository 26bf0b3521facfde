/*
 * Turns the stored letter into a date picture and hands it to the database engine.
 */
#include "store/date_format.h"

#include <string>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"

namespace tbk::store {

void SET_DATE_F(bool four_digit_years) {
  std::string letter = "B";
  if (db::Table* parms = db::areas().table("PARMS"); parms && parms->field_index("DATE_FORM") >= 0)
    letter = db::ALLTRIM(parms->get_str("DATE_FORM"));
  const char* form = "dd/mm/yy";
  if (letter == "A")
    form = "mm/dd/yy";
  else if (letter == "J")
    form = "yy/mm/dd";
  std::string text = form;
  // Works wherever the year stands: "yy/mm/dd" becomes "yyyy/mm/dd" and "dd/mm/yy" becomes
  // "dd/mm/yyyy".
  if (four_digit_years) text.replace(text.find("yy"), 2, "yyyy");
  db::set_date_form(text);
}

}  // namespace tbk::store

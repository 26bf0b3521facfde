/*
 * Reshapes dates and names for fixed-width reports and checks typed member names. CASED passes its
 * words one at a time through CASEIT, while COMMA also shows a message when it refuses a name.
 */
#include "ui/text_helpers.h"

#include "platform/db/xbase.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::ui {

std::string short_date(db::Date date) {
  db::Settings& s = db::settings();
  const std::string form = s.date_form;
  std::string short_form = form;
  // Drops two of the four y's, so dd/mm/yyyy becomes dd/mm/yy. DTOC reads the global format, which
  // is why that is swapped and then put back.
  if (auto at = short_form.find("yyyy"); at != std::string::npos) short_form.erase(at, 2);
  s.date_form = short_form;
  std::string text = db::DTOC(date);
  s.date_form = form;
  return db::PADR(text, 8);
}

std::string H_DLINE(int n) { return std::string(n > 0 ? n : 0, '='); }
std::string H_SLINE(int n) { return std::string(n > 0 ? n : 0, '-'); }

std::string CASEIT(std::string_view word) {
  if (word.empty()) return {};
  std::string r = db::UPPER(word.substr(0, 1)) + db::LOWER(word.substr(1));
  // The rest is cased as a word of its own: MCDONALD is first Mcdonald, then Mc joined to Donald.
  if (r.size() > 3 && word.size() > 3 && r.compare(0, 2, "Mc") == 0)
    r = "Mc" + CASEIT(std::string_view(r).substr(2));
  return r;
}

std::string CASED(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = text.find(' ', i);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    out += CASEIT(text.substr(i, stop - i));
    out += ' ';
    i = stop;
  }
  // The blank after the last word can make the result too long: "ann lee" gives 8 characters, cut
  // here to 7.
  if (out.size() > text.size()) out.resize(text.size());
  return out;
}

std::string TWIST(std::string_view name) {
  const std::size_t comma = name.find(',');
  if (comma == std::string_view::npos) return db::TRIM(name) + " ";
  return db::TRIM(name.substr(comma + 1)) + " " + std::string(name.substr(0, comma));
}

bool COMMA(std::string_view name) {
  const std::size_t comma = name.find(',');
  // Trailing blanks do not hide a final comma: "SMITH,  " has it at 5 and a trimmed length of 6.
  const bool refused =
      comma == std::string_view::npos || comma == 0 || comma + 1 == db::ALLTRIM(name).size();
  if (refused)
    MSG_BOX(17, 30, settings().RED_COL, "Needs a comma within it, not at start or end", 1);
  return !refused;
}

}  // namespace tbk::ui

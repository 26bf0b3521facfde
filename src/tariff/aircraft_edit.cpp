/*
 * Adds an aircraft to GLIDERS or edits the current one in place on the list screen. Both paths ask
 * the registration, the type name and the class letter before the first write, so Esc in either
 * name leaves the table untouched. Then the names and the letter go into the record, and
 * settle_by_letter asks for status, rates and engine settings as the letter requires. The steps
 * share the current record of gliders(), which must stay put from the first write to the last.
 */
#include "tariff/aircraft_edit.h"

#include <string>

#include "platform/db/xbase.h"
#include "platform/term/entry_form.h"
#include "tariff/aircraft_kinds.h"
#include "tariff/aircraft_rates.h"
#include "tariff/aircraft_screen.h"
#include "tariff/engine_settings.h"
#include "tariff/form_reading.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::tariff {

namespace {

constexpr int kRegWidth = 3, kTypeWidth = 15;

// What an edit compares to tell whether it changed the aircraft.
struct AircraftValues {
  std::string registration, type, desc;
  int status = 0;
  AircraftRates rates;
  db::Money engine;
  bool readings = false, fixed_fee = false;
  // Compares member by member, so a value added to this struct also counts as a change once
  // values_of fills it.
  friend bool operator==(const AircraftValues&, const AircraftValues&) = default;
};

AircraftValues values_of(const db::Table& g) {
  AircraftValues v;
  v.registration = str_of(g, "G_NUM");
  v.type = str_of(g, "G_TYPE");
  v.desc = str_of(g, "DESC");
  v.status = int_of(g, "PIL_STAT");
  v.rates = rates_of(g);
  v.engine = money_of(g, "SLMGTACHO");
  v.readings = flag_of(g, "HOB_SE");
  v.fixed_fee = flag_of(g, "L_LFEE");
  return v;
}

// Whether an aircraft other than record `except` has this registration (3 characters).
bool registration_taken(std::string_view registration, std::uint32_t except) {
  // Goes by record number without moving the cursor. Passing 0 as `except` excludes nothing, since
  // numbering starts at 1. The stored text is padded to 3, so a stored "K7" matches an entered "K7
  // ".
  const db::Table& g = gliders();
  for (std::uint32_t r = 1; r <= g.reccount(); ++r)
    if (r != except && db::PADR(str_of(g.rec_at(r), "G_NUM"), kRegWidth) == registration)
      return true;
  return false;
}

void already_there() {
  ui::MSG_BOX(kAcPromptRow - 1, tariff_state().aircraft_left + 4, ui::settings().RED_COL,
              "  ALREADY IN LIBRARY  ", 1);
}

// A name typed at (row, col), upper case, refused while blank, starting from `start`; empty
// after Esc, otherwise trimmed and padded to width.
std::string ask_name(int row, int col, std::string_view start, int width) {
  // Blank input is refused and accepted input is padded, so an empty result can mean nothing but
  // Esc. With width 3, " k7" becomes "K7 ".
  std::string name = db::PADR(start, width);
  term::EntryForm form;
  form.get(row, col, name, "@!").valid([&] { return !db::ALLTRIM(name).empty(); });
  if (read_form(form) == term::FormExit::Escape) return {};
  return db::PADR(db::ALLTRIM(name), width);
}

// A new aircraft's status, rates and engine settings start as 0 and false, written out so that
// the launch point reads them so.
void start_from_nothing(db::Table& g) {
  // The two prefixes give PERIOD1 and DPERIOD1, RATE1 and DRATE1, and so on, covering both rate
  // sets. A negative field number is skipped.
  for (std::string_view prefix : {"", "D"})
    for (std::string_view name : {"PERIOD1", "RATE1", "PERIOD2", "RATE2", "PERIOD3", "RATE3"})
      if (const int f = field_of(g, std::string(prefix) + std::string(name), 'N'); f >= 0)
        g.put_int(f, 0);
  for (std::string_view name : {"PIL_STAT", "SLMGTACHO"})
    if (const int f = field_of(g, name, 'N'); f >= 0) g.put_int(f, 0);
  for (std::string_view name : {"DUAL_RATE", "HOB_SE", "L_LFEE"})
    if (const int f = field_of(g, name, 'L'); f >= 0) g.put_bool(f, false);
  g.commit();
}

// Status, rates and engine settings of the current aircraft by its class letter.
void settle_by_letter(db::Table& g, char letter, bool editing) {
  // Taken from the record, so G_NUM must be written before this is called.
  const std::string registration = str_of(g, "G_NUM");
  auto rates = [&](bool single_seater) {
    return GET_RATES(kAcRatesBottom, kAcPanelCol, single_seater, editing);
  };
  // Letters that get no status menu keep this value.
  int status = kNoMinimum;
  AircraftRates entered;
  if (letter == 'E' || letter == 'F') {
    // Passing kOwnersOnly is what makes the menu offer that item, and it is preselected whatever
    // status is stored.
    status = GLIDER_STA(registration, kOwnersOnly);
    entered = rates(letter == 'E');
  } else if (letter == 'A') {
    // An aircraft changed from private to class A may still hold 99; the menu then offers "OWNERS
    // ONLY" as well.
    status = GLIDER_STA(registration, editing ? int_of(g, "PIL_STAT") : kFirstLevel);
    entered = rates(true);
  } else if (!is_tug(letter)) {
    entered = rates(is_single_seater(letter));
  }
  // Done for a tug too: `entered` is still empty then, so changing a glider to T overwrites its
  // old rates with zeros.
  put_rates(g, entered);
  set_int(g, "PIL_STAT", status);
  if (has_engine(letter)) {
    GET_TACHO();
    SET_TAC_MO();
    LFEE_FLAG();
  }
}

}  // namespace

bool ADD_NEW_AC() {
  db::Table& g = gliders();
  clear_panel(9, kAcRatesBottom);
  std::string registration;
  for (;;) {
    const int col = say_ac_prompt("Enter new type REG:");
    registration = ask_name(kAcPromptRow, col, "", kRegWidth);
    if (registration.empty()) {
      paint_ac_legend();
      return false;
    }
    if (!registration_taken(registration, 0)) break;
    already_there();
  }
  const std::string type = ask_name(kAcPromptRow, say_ac_prompt("Enter type name"), "", kTypeWidth);
  if (type.empty()) {
    paint_ac_legend();
    return false;
  }
  say_panel(9, db::TRIM(type) + "   " + registration);
  // Asked before the append, so the menu opens on the class of the aircraft the list stood on, not
  // on a blank record.
  const char letter = GET_SS_MG(type, registration);

  // The new record becomes the current one here; the writes and questions below depend on that.
  g.append_blank();
  start_from_nothing(g);
  set_str(g, "G_TYPE", type);
  set_str(g, "G_NUM", registration);
  set_str(g, "DESC", std::string(1, letter));
  set_date(g, "DATE", ui::today());
  SAY_AC_TYP(10, kAcPanelCol, kAcPanelWidth);
  settle_by_letter(g, letter, false);
  tariff_state().aircraft_changed = true;
  ui::GOODTONE();
  paint_ac_legend();
  return true;
}

void EDIT_AC(int row) {
  db::Table& g = gliders();
  if (g.eof()) return;
  // Taken before the first write, as the comparison at the end needs the stored values.
  const AircraftValues before = values_of(g);
  std::string registration;
  for (;;) {
    say_ac_bottom("Type in the changes ^");
    registration = ask_name(row, ac_reg_col(), str_of(g, "G_NUM"), kRegWidth);
    if (registration.empty()) {
      paint_ac_legend();
      return;
    }
    // Keeping its own registration passes without a search; for a changed one the search leaves
    // out this record.
    if (registration == db::PADR(str_of(g, "G_NUM"), kRegWidth) ||
        !registration_taken(registration, g.recno()))
      break;
    already_there();
  }
  const std::string type = ask_name(row, ac_type_col(), str_of(g, "G_TYPE"), kTypeWidth);
  if (type.empty()) {
    paint_ac_legend();
    return;
  }
  const char letter = GET_SS_MG(type, registration);

  // The rate headings and the status menu title read G_NUM back from the record, so it is stored
  // before they are drawn.
  set_str(g, "G_NUM", registration);
  set_str(g, "G_TYPE", type);
  set_str(g, "DESC", std::string(1, letter));
  clear_panel(9, kAcRatesBottom);
  paint_ac_heading();
  SAY_AC_TYP(10, kAcPanelCol, kAcPanelWidth);
  settle_by_letter(g, letter, true);
  // The flag is set here but not cleared, because an earlier change on the same visit, or
  // GET_RATES, may already have set it.
  if (values_of(g) != before) tariff_state().aircraft_changed = true;
  ui::GOODTONE();
  paint_ac_legend();
}

}  // namespace tbk::tariff
